/*
 * Opens libcurl and libssl at run time and fills a table of function pointers from them. Load does
 * the work in order: open both libraries, bind each function, then start libcurl. OpenCurlLibrary
 * keeps the outcome for the life of the process, so a failure is remembered too and is not tried
 * again.
 */
#include "platform/curl_library.h"

#include "platform/shared_library.h"

namespace engine {

namespace {
using Loaded = TLoadedLibrary<TCurlLibrary>;

template <typename F>
bool Bind(void* lib, const char* what, const char* name, F& out, std::string& why) {
  return BindSymbol(lib, what, name, out, why);
}

Loaded Load() {
  Loaded l;
  void* curl = OpenSharedLibrary({"libcurl.so.4", "libcurl.so"}, "libcurl", l.why);
  // libcurl's OpenSSL build has OpenSSL mapped already; this finds it.
  void* ssl = curl ? OpenSharedLibrary({"libssl.so.3", "libssl.so"}, "libssl", l.why) : nullptr;
  if (!curl || !ssl) return l;
  TCurlLibrary& a = l.api;
  const char* c = "libcurl";
  // The chain stops at the first function that cannot be bound, so the table counts as usable only
  // when every entry is filled.
  l.ok = Bind(curl, c, "curl_global_init", a.global_init, l.why) && Bind(curl, c, "curl_easy_init", a.easy_init, l.why) &&
         Bind(curl, c, "curl_easy_setopt", a.easy_setopt, l.why) &&
         Bind(curl, c, "curl_easy_getinfo", a.easy_getinfo, l.why) &&
         Bind(curl, c, "curl_easy_cleanup", a.easy_cleanup, l.why) &&
         Bind(curl, c, "curl_easy_strerror", a.easy_strerror, l.why) &&
         Bind(curl, c, "curl_multi_init", a.multi_init, l.why) &&
         Bind(curl, c, "curl_multi_add_handle", a.multi_add_handle, l.why) &&
         Bind(curl, c, "curl_multi_remove_handle", a.multi_remove_handle, l.why) &&
         Bind(curl, c, "curl_multi_perform", a.multi_perform, l.why) &&
         Bind(curl, c, "curl_multi_info_read", a.multi_info_read, l.why) &&
         Bind(curl, c, "curl_multi_cleanup", a.multi_cleanup, l.why) &&
         Bind(curl, c, "curl_slist_append", a.slist_append, l.why) &&
         Bind(curl, c, "curl_slist_free_all", a.slist_free_all, l.why) && Bind(curl, c, "curl_url", a.url, l.why) &&
         Bind(curl, c, "curl_url_set", a.url_set, l.why) && Bind(curl, c, "curl_url_get", a.url_get, l.why) &&
         Bind(curl, c, "curl_url_cleanup", a.url_cleanup, l.why) && Bind(curl, c, "curl_free", a.free, l.why) &&
         Bind(ssl, "libssl", "SSL_CTX_set1_cert_store", a.SSL_CTX_set1_cert_store, l.why) &&
         Bind(ssl, "libssl", "X509_STORE_new", a.X509_STORE_new, l.why) &&
         Bind(ssl, "libssl", "X509_STORE_free", a.X509_STORE_free, l.why) &&
         Bind(ssl, "libssl", "X509_STORE_set_default_paths", a.X509_STORE_set_default_paths, l.why) &&
         Bind(ssl, "libssl", "X509_STORE_load_file", a.X509_STORE_load_file, l.why);
  // Testing ok first matters: after a failed bind global_init may not point at anything callable.
  // libcurl wants this call made before its other functions are used.
  if (l.ok && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.ok = false;
    l.why = "libcurl cannot start";
  }
  return l;  // never closed: handles it made may be cleaned up at exit
}
}  // namespace

const TCurlLibrary* OpenCurlLibrary(std::string& why) {
  // The language runs this initialiser once, even when several threads arrive together; the others
  // wait for it to finish.
  static const Loaded loaded = Load();
  return LoadedApi(loaded, why);
}

}  // namespace engine
