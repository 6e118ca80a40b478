// The web engine frees one of its own objects through a base of another size when a page closes. That is inside the
// library, so the address sanitizer lets this one kind of report pass for the tests that load the engine, and only
// for them.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
