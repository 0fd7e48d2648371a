#pragma once
#pragma GCC visibility push(default)

#include <curl/curl.h>

#include <memory>

// libcurl, opened the first time a client asks for it: the program starts
// without it and without the TLS, Kerberos, LDAP and SSH libraries it brings
// along, which no window before the first request needs. The library's
// global start-up runs once, at that opening. Where the library cannot be
// opened, easy_init answers null and the clients report that they could not
// start the connection.
namespace curlapi {

struct Funcoes {
    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *, CURLoption, ...);
    CURLcode (*easy_perform)(CURL *);
    CURLcode (*easy_getinfo)(CURL *, CURLINFO, ...);
    void (*easy_cleanup)(CURL *);
    const char *(*easy_strerror)(CURLcode);
    curl_slist *(*slist_append)(curl_slist *, const char *);
    void (*slist_free_all)(curl_slist *);
    curl_version_info_data *(*version_info)(CURLversion);
};

// the library's routines, null when it cannot be opened
const Funcoes *funcoes();

inline CURL *easy_init()
{
    const Funcoes *f = funcoes();
    return f ? f->easy_init() : nullptr;
}
// the routines below are only reached with a handle easy_init gave
template <class T>
CURLcode easy_setopt(CURL *c, CURLoption opcao, T valor)
{
    return funcoes()->easy_setopt(c, opcao, valor);
}
inline CURLcode easy_perform(CURL *c) { return funcoes()->easy_perform(c); }
template <class T>
CURLcode easy_getinfo(CURL *c, CURLINFO info, T destino)
{
    return funcoes()->easy_getinfo(c, info, destino);
}
inline void easy_cleanup(CURL *c)
{
    if (const Funcoes *f = funcoes())
        f->easy_cleanup(c);
}
inline const char *easy_strerror(CURLcode codigo)
{
    const Funcoes *f = funcoes();
    return f ? f->easy_strerror(codigo) : "biblioteca libcurl não encontrada";
}
inline curl_slist *slist_append(curl_slist *lista, const char *texto)
{
    const Funcoes *f = funcoes();
    return f ? f->slist_append(lista, texto) : nullptr;
}
inline void slist_free_all(curl_slist *lista)
{
    if (const Funcoes *f = funcoes())
        f->slist_free_all(lista);
}
inline curl_version_info_data *version_info(CURLversion versao)
{
    const Funcoes *f = funcoes();
    return f ? f->version_info(versao) : nullptr;
}

// a handle and a list that free themselves
struct LiberaCurl {
    void operator()(CURL *c) const { easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist *l) const { slist_free_all(l); }
};
using Curl = std::unique_ptr<CURL, LiberaCurl>;
using Lista = std::unique_ptr<curl_slist, LiberaLista>;

} // namespace curlapi
#pragma GCC visibility pop
