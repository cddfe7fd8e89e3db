// Linked into every libFuzzer target: the sanitizers stop at the first finding. UBSan
// reports are built recoverable only so that fuzz/ubsan.supp can name the one known
// report of a library; halt_on_error turns every other one into a stop.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" HALVERN_UBSAN_SUPPRESSIONS;
}
