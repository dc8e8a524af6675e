/*
 * Hands control to run_game and returns its result as the exit status.
 */
#include "platform/app.hpp"

int main() { return cinder::run_game(); }
