# What the rule scripts share: the verdict over the files checked and the faults found.

# Stops the run with `heading` and one fault a line when there are any; otherwise says `passed` after the count.
function(rule_verdict files faults heading passed)
  list(LENGTH files checked)
  if(faults)
    string(REPLACE ";" "\n  " text "${faults}")
    message(FATAL_ERROR "${heading}:\n  ${text}")
  endif()
  message(STATUS "${checked} files ${passed}")
endfunction()
