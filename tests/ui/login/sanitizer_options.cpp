// The web engine frees one of its own objects through a base of another size when a page closes, and keeps some
// allocations, and those of the font library it starts, until the process ends. All of that is inside the libraries,
// so the address sanitizer lets these reports pass for the tests that load the engine, and only for them.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore\nleak:libfontconfig\n";
}
#endif
