/*
 * Binds libcurl at run time by looking up each routine by name, all or nothing, into one table
 * that every caller shares.
 */
#include "curl_library.h"

#include <dlfcn.h>

namespace curlapi {

namespace {

template <class F>
bool ligar(void *biblioteca, const char *nome, F &destino)
{
    destino = reinterpret_cast<F>(::dlsym(biblioteca, nome));
    return destino != nullptr;
}

const Funcoes *abrir()
{
    // RTLD_NOW makes unresolved functions fail here rather than in the middle of a request.
    void *b = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!b)
        return nullptr;
    static Funcoes f{};
    using InicioGlobal = CURLcode (*)(long);
    InicioGlobal inicio = nullptr;
    // The chain stops at the first missing name, leaving the table partly filled; it is then not
    // handed out.
    const bool ok = ligar(b, "curl_global_init", inicio) && ligar(b, "curl_easy_init", f.easy_init) &&
                    ligar(b, "curl_easy_setopt", f.easy_setopt) && ligar(b, "curl_easy_perform", f.easy_perform) &&
                    ligar(b, "curl_easy_getinfo", f.easy_getinfo) && ligar(b, "curl_easy_cleanup", f.easy_cleanup) &&
                    ligar(b, "curl_easy_strerror", f.easy_strerror) &&
                    ligar(b, "curl_slist_append", f.slist_append) &&
                    ligar(b, "curl_slist_free_all", f.slist_free_all) &&
                    ligar(b, "curl_version_info", f.version_info);
    // ok is tested first because inicio may still be null.
    if (!ok || inicio(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ::dlclose(b);
        return nullptr;
    }
    // kept open for the rest of the run: handles and lists live in it
    return &f;
}

} // namespace

const Funcoes *funcoes()
{
    // Threads arriving together wait for one abrir(); a null result is kept too, so a failed
    // opening is not retried.
    static const Funcoes *const f = abrir();
    return f;
}

} // namespace curlapi
