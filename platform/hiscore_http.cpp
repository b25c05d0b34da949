// The score service over HTTPS. One transfer at a time on a libcurl multi
// handle that Poll drives a step further each frame; name lookups, the TLS
// handshake and the transfer itself all go on inside those calls without
// waiting. A submission with a password is two steps: sign in, then submit
// with the token the service handed back.
//
// Certificates and host names are always checked. The address must be https://,
// or plain http:// to this machine, and then no password or token is sent.

#include <cstdio>
#include <cstring>

#include "platform/curl_library.h"
#include "platform/hiscore_protocol.h"
#include "platform/hiscore_service.h"

namespace engine {

namespace {

// Only once OpenCurlLibrary answered it (a request's Begin asks first).
const TCurlLibrary& Curl() {
  std::string why;
  return *OpenCurlLibrary(why);
}

// clear() alone would leave the characters in the buffer. The zeros are written through a volatile
// pointer so that the compiler cannot drop them as useless.
void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

bool IsLoopbackHost(std::string host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost" || host == "::1") return true;
  unsigned a, b, c, d;
  char tail;
  return std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 && c < 256 &&
         d < 256;
}

// Checks the service's address; answers the text to show when it cannot be used.
std::string CheckAddress(const std::string& url, bool& tls, bool& loopback, std::string& base) {
  const std::string bad = "The score service's address (setting \"hiscoreurl\") is not usable: ";
  CURLU* u = Curl().url();
  if (!u) return bad + "out of memory.";
  std::string why;
  char *scheme = nullptr, *host = nullptr, *user = nullptr, *query = nullptr, *fragment = nullptr;
  if (Curl().url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      Curl().url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      Curl().url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    why = "it is not a web address.";
  } else if (Curl().url_get(u, CURLUPART_USER, &user, 0) == CURLUE_OK ||
             Curl().url_get(u, CURLUPART_QUERY, &query, 0) == CURLUE_OK ||
             Curl().url_get(u, CURLUPART_FRAGMENT, &fragment, 0) == CURLUE_OK) {
    // libcurl answers an error code for a part the address does not have, so CURLUE_OK above means
    // the part is present.
    why = "it may not carry a user name, a query or a fragment.";
  } else if (std::strcmp(scheme, "https") == 0) {
    tls = true;
    loopback = IsLoopbackHost(host);
  } else if (std::strcmp(scheme, "http") == 0 && IsLoopbackHost(host)) {
    tls = false;
    loopback = true;
  } else {
    why = "it must start with https:// (plain http:// only to this computer).";
  }
  // All branches come through here. Parts that were not fetched are still null, which curl_free
  // ignores.
  Curl().free(scheme);
  Curl().free(host);
  Curl().free(user);
  Curl().free(query);
  Curl().free(fragment);
  Curl().url_cleanup(u);
  if (!why.empty()) return bad + why;
  base = url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return "";
}

std::string TransferError(CURLcode code, bool tooLong, const char* detail) {
  // Asked first because a transfer stopped by OnData comes back as a plain write error, which
  // would otherwise fall through to the general text.
  if (tooLong || code == CURLE_FILESIZE_EXCEEDED) return "The score service's answer was too long.";
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "The score service did not answer in time.";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "The score service's certificate is not trusted, or is not for that address.";
    case CURLE_SSL_CACERT_BADFILE:
      return "The certificate file of setting \"hiscoreca\" cannot be read.";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return "The score service cannot be reached.";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return "The connection to the score service broke off.";
    case CURLE_SSL_CONNECT_ERROR:
      return "A secure connection to the score service could not be made.";
    default:
      break;
  }
  std::string text = "The score service cannot be reached: ";
  text += detail && *detail ? detail : Curl().easy_strerror(code);
  return text;
}

// Works through a request as a list of steps. Begin fills mSteps, StartStep sets up the transfer
// for the step at mStep, and Poll drives it and then starts the next step or hands out the reply.
// A failure outside a transfer is parked in mFinal by FailNow and comes out of Poll, so callers
// learn of it the same way as of the others. mMulti and mCaStore are kept from one request to the
// next; mEasy and mHeaders last for one transfer.
class CurlHiscoreService : public THiscoreService {
 public:
  explicit CurlHiscoreService(const THiscoreLimits& limits) : mLimits(limits) {}
  ~CurlHiscoreService() override {
    // Takes the easy handle out of the multi handle before that is cleaned up. With no transfer
    // under way it makes no libcurl call, so it also works when the library could not be opened.
    Abandon();
    if (mMulti) Curl().multi_cleanup(mMulti);
    if (mCaStore) Curl().X509_STORE_free(mCaStore);
  }

  void Begin(const THiscoreRequest& request) override {
    // A request still under way is dropped without a reply.
    Abandon();
    mRequest = request;
    mFinal = THiscoreReply{};
    mFailed = false;
    mLoginToken.clear();
    bool tls = false, loopback = false;
    std::string why;
    // Must come before CheckAddress and StartStep, which use Curl() and so need the library open.
    if (!OpenCurlLibrary(why)) return FailNow("The score service cannot be reached: " + why);
    why = CheckAddress(request.url, tls, loopback, mBase);
    mTls = tls;
    mLoopback = loopback;
    if (why.empty() && !tls && !request.secret.empty())
      why = "A password or saved sign-in is sent only over https://; this score service's address is plain http.";
    if (!why.empty()) return FailNow(why);

    const bool submit = request.kind == THiscoreRequest::kSubmitScore || request.kind == THiscoreRequest::kSubmitMedals;
    mAnonymous = submit && request.secret.empty();
    // A score sent with a password gives the steps kLogin, kSubmitScore. With a saved token there
    // is one step, and the token is put where a sign-in would have left it.
    if (submit && !request.secret.empty() && !request.secretIsToken) {
      mSteps = {THiscoreStep::kLogin};
    } else {
      mSteps.clear();
      if (submit && request.secretIsToken) mLoginToken = request.secret;
    }
    switch (request.kind) {
      case THiscoreRequest::kCategories: mSteps.push_back(THiscoreStep::kCategories); break;
      case THiscoreRequest::kScores: mSteps.push_back(THiscoreStep::kScores); break;
      case THiscoreRequest::kSubmitScore: mSteps.push_back(THiscoreStep::kSubmitScore); break;
      case THiscoreRequest::kSubmitMedals: mSteps.push_back(THiscoreStep::kSubmitMedals); break;
    }
    // Only the sign-in step needs the password.
    if (request.secretIsToken || !submit) Wipe(mRequest.secret);
    mStep = 0;
    StartStep();
  }

  int Poll(THiscoreReply& reply) override {
    if (mFailed) {
      // Cleared as it is handed out, so a failure is reported once; later calls answer kRunning
      // until the next Begin.
      mFailed = false;
      reply = std::move(mFinal);
      return kFailed;
    }
    if (!mEasy) return kRunning;  // nothing under way: nothing will change
    int running = 0;
    Curl().multi_perform(mMulti, &running);
    CURLcode result = CURLE_OK;
    bool done = false;
    int left = 0;
    while (CURLMsg* m = Curl().multi_info_read(mMulti, &left)) {
      if (m->msg == CURLMSG_DONE && m->easy_handle == mEasy) {
        // Copied out at once, because the message does not outlive the removal of the handle in
        // EndTransfer.
        result = m->data.result;
        done = true;
      }
    }
    if (!done) return kRunning;
    // What is needed later is taken before EndTransfer: the status needs the live handle, and a
    // following StartStep resets mTooLong, mErrorBuffer and mBody.
    long status = 0;
    Curl().easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
    const bool tooLong = mTooLong;
    const std::string detail = mErrorBuffer;
    const THiscoreStep step = mSteps[mStep];
    std::string body = std::move(mBody);
    EndTransfer();

    if (result != CURLE_OK) {
      reply = THiscoreReply{};
      reply.error = TransferError(result, tooLong, detail.c_str());
      return Finish(kFailed);
    }
    THiscoreReply part;
    // An HTTP error status still arrives as CURLE_OK, since CURLOPT_FAILONERROR is not set, so the
    // parser gets the status along with the body.
    if (!ParseHiscoreReply(step, status, body, part)) {
      Wipe(body);
      reply = std::move(part);
      return Finish(kFailed);
    }
    Wipe(body);
    if (step == THiscoreStep::kLogin) {
      mLoginToken = std::move(part.token);
      // The submission that follows needs the token alone, so the password goes before that call
      // is built.
      Wipe(mRequest.secret);
      ++mStep;
      StartStep();
      // If the next step could not start, FailNow has parked the reason and this one nested call
      // hands it out now. It goes no deeper, as it returns from the first branch.
      return mFailed ? Poll(reply) : kRunning;
    }
    reply = std::move(part);
    // A new token is handed on only to be remembered.
    if (!mLoginToken.empty() && mRequest.remember && !mRequest.secretIsToken) reply.token = mLoginToken;
    // Must follow the copy into reply.token, because Finish wipes mLoginToken.
    return Finish(kDone);
  }

 private:
  void FailNow(const std::string& why) {
    mFinal = THiscoreReply{};
    mFinal.error = why;
    mFailed = true;
    Wipe(mRequest.secret);
  }

  // Clears the secrets and steps of a request and passes the status through, so that Poll can end
  // with one return.
  int Finish(int status) {
    Wipe(mRequest.secret);
    Wipe(mLoginToken);
    mSteps.clear();
    return status;
  }

  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto* me = static_cast<CurlHiscoreService*>(self);
    const size_t n = size * count;
    // The bytes are counted as they come, since a reply need not state its length beforehand. With
    // a limit of 1000 and 900 held, a piece of 100 is taken and one of 101 ends the transfer.
    if (me->mBody.size() + n > me->mLimits.replyBytes) {
      me->mTooLong = true;
      return 0;  // ends the transfer
    }
    me->mBody.append(data, n);
    return n;
  }

  // The connection trusts the system's CAs and the extra file's, from one store
  // made once for that file (reading the CAs is slow enough to show in a frame).
  static CURLcode OnSslContext(CURL*, void* sslCtx, void* self) {
    auto* me = static_cast<CurlHiscoreService*>(self);
    // Without a store the connection fails here, and does not go on with libcurl's default
    // certificates; TransferError then names the setting.
    if (!me->mCaStore) return CURLE_SSL_CACERT_BADFILE;
    // The set1 call takes a reference of its own, so mCaStore still belongs to this object and
    // serves later connections.
    Curl().SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslCtx), me->mCaStore);
    return CURLE_OK;
  }

  void PrepareCaStore() {
    // The store is reused while the file name stays the same. After a failed load mCaStore is
    // null, so the next transfer tries again.
    if (mCaStoreFile == mRequest.caFile && mCaStore) return;
    Curl().X509_STORE_free(mCaStore);
    mCaStoreFile = mRequest.caFile;
    mCaStore = Curl().X509_STORE_new();
    // Both the system's certificates and the extra file must load; if either fails the whole store
    // is dropped, not used half filled.
    if (mCaStore && (Curl().X509_STORE_set_default_paths(mCaStore) != 1 ||
                     Curl().X509_STORE_load_file(mCaStore, mCaStoreFile.c_str()) != 1)) {
      Curl().X509_STORE_free(mCaStore);
      mCaStore = nullptr;
    }
  }

  void StartStep() {
    if (!mMulti) mMulti = Curl().multi_init();
    mEasy = Curl().easy_init();
    if (!mMulti || !mEasy) return FailNow("The score service cannot be reached: out of memory.");
    mCall = BuildHiscoreCall(mSteps[mStep], mRequest, mAnonymous);
    mUrl = mBase + mCall.path;
    mBody.clear();
    mTooLong = false;
    mErrorBuffer[0] = 0;

    Curl().easy_setopt(mEasy, CURLOPT_URL, mUrl.c_str());
    Curl().easy_setopt(mEasy, CURLOPT_PROTOCOLS_STR, mTls ? "https" : "http");
    // A redirect could lead to an address that CheckAddress never saw. The redirect's own status
    // goes to the parser like another answer.
    Curl().easy_setopt(mEasy, CURLOPT_FOLLOWLOCATION, 0L);
    // This computer is never reached through a proxy.
    if (mLoopback) Curl().easy_setopt(mEasy, CURLOPT_NOPROXY, "*");
    Curl().easy_setopt(mEasy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 is the value that makes libcurl demand a certificate matching the host name.
    Curl().easy_setopt(mEasy, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(mEasy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(mEasy, CURLOPT_CONNECTTIMEOUT_MS, mLimits.connectMs);
    Curl().easy_setopt(mEasy, CURLOPT_TIMEOUT_MS, mLimits.totalMs);
    Curl().easy_setopt(mEasy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mLimits.replyBytes));
    Curl().easy_setopt(mEasy, CURLOPT_WRITEFUNCTION, &CurlHiscoreService::OnData);
    Curl().easy_setopt(mEasy, CURLOPT_WRITEDATA, this);
    // libcurl writes into this buffer during the transfer, so it is a member. It is emptied above
    // because an error may leave it untouched.
    Curl().easy_setopt(mEasy, CURLOPT_ERRORBUFFER, mErrorBuffer);
    Curl().easy_setopt(mEasy, CURLOPT_USERAGENT, "garvo");
    if (!mRequest.caFile.empty()) {
      PrepareCaStore();
      Curl().easy_setopt(mEasy, CURLOPT_SSL_CTX_FUNCTION, &CurlHiscoreService::OnSslContext);
      Curl().easy_setopt(mEasy, CURLOPT_SSL_CTX_DATA, this);
    }
    mHeaders = Curl().slist_append(nullptr, "Accept: application/json");
    if (mCall.post) {
      mHeaders = Curl().slist_append(mHeaders, "Content-Type: application/json");
      Curl().easy_setopt(mEasy, CURLOPT_POST, 1L);
      // libcurl keeps this pointer and does not copy the text, so mCall.body must not change until
      // EndTransfer.
      Curl().easy_setopt(mEasy, CURLOPT_POSTFIELDS, mCall.body.c_str());
      Curl().easy_setopt(mEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mCall.body.size()));
    }
    // The sign-in step itself, anonymous submissions and plain queries go without this header.
    if (!mAnonymous && !mLoginToken.empty() && mSteps[mStep] != THiscoreStep::kLogin) {
      std::string auth = "Authorization: Bearer " + mLoginToken;
      mHeaders = Curl().slist_append(mHeaders, auth.c_str());
      // slist_append has made its own copy, so this one can go at once; EndTransfer wipes the copy
      // in the list.
      Wipe(auth);
    }
    Curl().easy_setopt(mEasy, CURLOPT_HTTPHEADER, mHeaders);
    if (Curl().multi_add_handle(mMulti, mEasy) != CURLM_OK) {
      EndTransfer();
      FailNow("The score service cannot be reached: the request could not start.");
    }
  }

  // May be called with nothing under way. The easy handle goes first, because it still points to
  // the header list and the body that are wiped after it.
  void EndTransfer() {
    if (mEasy) {
      Curl().multi_remove_handle(mMulti, mEasy);
      Curl().easy_cleanup(mEasy);
      mEasy = nullptr;
    }
    if (mHeaders) {
      // The list may hold the token.
      for (curl_slist* h = mHeaders; h; h = h->next) {
        volatile char* p = h->data;
        for (size_t i = 0; p[i]; ++i) p[i] = 0;
      }
      Curl().slist_free_all(mHeaders);
      mHeaders = nullptr;
    }
    Wipe(mCall.body);
  }

  void Abandon() {
    EndTransfer();
    Wipe(mBody);
    Finish(kFailed);
  }

  THiscoreLimits mLimits;
  CURLM* mMulti = nullptr;
  CURL* mEasy = nullptr;
  curl_slist* mHeaders = nullptr;
  THiscoreRequest mRequest;
  std::vector<THiscoreStep> mSteps;
  // Index into mSteps of the step under way; it means nothing once Finish has emptied the list.
  size_t mStep = 0;
  bool mAnonymous = false;
  bool mTls = true;
  bool mLoopback = false;
  std::string mBase, mUrl, mBody, mLoginToken;
  THiscoreCall mCall;
  bool mTooLong = false;
  bool mFailed = false;
  THiscoreReply mFinal;
  char mErrorBuffer[CURL_ERROR_SIZE] = {};
  // Owned; null until a request names a certificate file, and again after a load that failed.
  X509_STORE* mCaStore = nullptr;
  std::string mCaStoreFile;
};

}  // namespace

std::unique_ptr<THiscoreService> MakeHiscoreService(const THiscoreLimits& limits) {
  return std::make_unique<CurlHiscoreService>(limits);
}

}  // namespace engine
