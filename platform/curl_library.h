#pragma once
// libcurl (and the OpenSSL calls that give its connections an extra CA), opened
// with dlopen when the score client first makes a request: the library and
// the twenty-odd libraries behind it (TLS, Kerberos, LDAP, SSH, ...) took
// about 6 ms of every start to map, and most runs never ask a score service.
#include <curl/curl.h>

#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_store_st X509_STORE;

namespace engine {

struct TCurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free;
  void (*SSL_CTX_set1_cert_store)(SSL_CTX*, X509_STORE*);
  X509_STORE* (*X509_STORE_new)();
  void (*X509_STORE_free)(X509_STORE*);
  int (*X509_STORE_set_default_paths)(X509_STORE*);
  int (*X509_STORE_load_file)(X509_STORE*, const char*);
};

// The library's functions, loading and starting it the first time;
// null with the reason when it or one of its functions is missing.
const TCurlLibrary* OpenCurlLibrary(std::string& why);

}  // namespace engine
