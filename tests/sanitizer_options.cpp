// Options the sanitizers read at start-up in the sanitizer build, so a bare ctest run behaves as CI does.
// Linked only into programs built with -fsanitize.
extern "C" {

const char* __asan_default_options() { return "detect_stack_use_after_return=1:strict_init_order=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
