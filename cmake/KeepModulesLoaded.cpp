// Sanitized test programs keep every shared object loaded to the end. The GL driver allocates a little for the
// process and is unloaded at exit; once unloaded, the leak checker can neither name its frames nor match them against
// a suppression, and fails a test that leaked nothing of ours. Defined in the program, this dlclose stands before
// the C library's for every caller.
extern "C" int dlclose(void*)
{
    return 0;
}
