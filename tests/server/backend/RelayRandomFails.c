// Preloaded into a server program, it makes the secure random source fail on the relay's thread alone, as a broken
// system source would, and leaves every other thread drawing from the real one.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <string.h>

int RAND_bytes(unsigned char* buffer, int count)
{
    char name[16] = { 0 };
    pthread_getname_np(pthread_self(), name, sizeof name);
    if (strcmp(name, "relay") == 0)
        return 0;
    static int (*real)(unsigned char*, int);
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "RAND_bytes");
    return real ? real(buffer, count) : 0;
}
