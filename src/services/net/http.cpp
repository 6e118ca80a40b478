#include "services/net/http.h"

#include <QStringList>
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace services {
namespace {

/// No answer that is kept in memory comes near this.
constexpr qsizetype kLargestBody = 32 << 20;
constexpr int kPollMilliseconds = 1000;

// Must run before there are threads.
[[maybe_unused]] const CURLcode kInitialised = curl_global_init(CURL_GLOBAL_DEFAULT);

template <typename T, auto release>
using Handle = std::unique_ptr<T, decltype([](T* handle) { release(handle); })>;

struct Exchange {
    const HttpRequest& request;
    HttpReply reply{};
};

size_t upload_response_data(char* data, size_t size, size_t count, void* context)
{
    auto& [request, reply] = *static_cast<Exchange*>(context);
    const QByteArrayView piece(data, qsizetype(size * count));
    const bool taken = request.sink ? request.sink(piece) : reply.body.append(piece).size() <= kLargestBody;
    return taken ? size * count : 0;
}

int reportProgress(void* context, curl_off_t toReceive, curl_off_t received, curl_off_t toSend, curl_off_t sent)
{
    static_cast<Exchange*>(context)->request.progress(toReceive, received, toSend, sent);
    return 0;
}

HttpError errorOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_COULDNT_RESOLVE_HOST: return HttpError::UnknownHost;
    case CURLE_COULDNT_CONNECT: return HttpError::NoConnection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return HttpError::Tls;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
    default: return HttpError::Broken;
    }
}

void addPart(curl_mime* form, const FormPart& part)
{
    curl_mimepart* added = curl_mime_addpart(form);
    curl_mime_name(added, part.name);
    curl_mime_data(added, part.content.constData(), size_t(part.content.size()));
    if (!part.fileName.isEmpty())
        curl_mime_filename(added, part.fileName.toUtf8().constData());
    curl_mime_type(added, part.contentType);
}

/// Since the start of a transfer, when its connection and handshake were done; zero while they are not.
std::chrono::microseconds connectedAfter(CURL* easy)
{
    curl_off_t connected = 0;
    curl_off_t handshaken = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
    curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &handshaken);
    return std::chrono::microseconds(std::max(connected, handshaken));
}

/// As curl_easy_perform(), but ends the moment a stop is requested, or `replyTimeout` after the connection.
CURLcode perform(CURL* easy, const std::stop_token& stop, std::chrono::milliseconds replyTimeout)
{
    using Clock = std::chrono::steady_clock;
    const Handle<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });

    const Clock::time_point start = Clock::now();
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
        int wait = kPollMilliseconds;
        if (const std::chrono::microseconds connected = connectedAfter(easy);
            replyTimeout.count() > 0 && connected.count() > 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(start + connected + replyTimeout - Clock::now());
            if (left.count() <= 0) {
                curl_multi_remove_handle(multi.get(), easy);
                return CURLE_OPERATION_TIMEDOUT;
            }
            wait = int(std::min<std::int64_t>(wait, left.count()));
        }
        curl_multi_poll(multi.get(), nullptr, 0, wait, nullptr);
    }

    int queued = 0;
    const CURLMsg* outcome = curl_multi_info_read(multi.get(), &queued);
    const CURLcode code = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy);
    return code;
}

} // namespace

HttpReply transfer(const HttpRequest& request)
{
    const QUrl address(request.address);
    if (!mayConnectTo(address))
        return {.error = HttpError::NotAllowed};
    const Handle<CURL, curl_easy_cleanup> easy(curl_easy_init());
    if (!easy)
        return {.error = HttpError::Broken};
    const auto set = [&easy](CURLoption option, auto value) { curl_easy_setopt(easy.get(), option, value); };

    Exchange exchange{request};
    set(CURLOPT_URL, address.toEncoded().constData());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L); // does not wait for a name look-up that hangs
    if (isOnThisMachine(address))
        set(CURLOPT_NOPROXY, "*");
    set(CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeout.count()));
    if (request.sink) {
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, long(std::chrono::ceil<std::chrono::seconds>(request.timeout).count()));
    } else {
        // With a bound on the reply, the whole can take no longer than the connection and the reply together.
        const auto whole =
            request.replyTimeout.count() > 0 ? request.connectTimeout + request.replyTimeout : request.timeout;
        set(CURLOPT_TIMEOUT_MS, long(whole.count()));
    }
    set(CURLOPT_WRITEFUNCTION, upload_response_data);
    set(CURLOPT_WRITEDATA, &exchange);
    if (request.progress) {
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, reportProgress);
        set(CURLOPT_XFERINFODATA, &exchange);
    }

    Handle<curl_slist, curl_slist_free_all> headers;
    for (const QByteArray& header : request.headers)
        headers.reset(curl_slist_append(headers.release(), header.constData()));
    set(CURLOPT_HTTPHEADER, headers.get());

    const Handle<curl_mime, curl_mime_free> form(curl_mime_init(easy.get()));
    for (const FormPart& part : request.form)
        addPart(form.get(), part);
    if (!request.form.empty()) {
        set(CURLOPT_MIMEPOST, form.get());
    } else if (request.body) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size()));
        set(CURLOPT_POSTFIELDS, request.body->constData());
    }

    char failure[CURL_ERROR_SIZE] = {};
    set(CURLOPT_ERRORBUFFER, failure);
    exchange.reply.error = errorOf(perform(easy.get(), request.stop, request.replyTimeout));
    exchange.reply.failure = QString::fromUtf8(failure).trimmed();
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    exchange.reply.status = int(status);
    return exchange.reply;
}

QString queryOf(const std::vector<std::pair<const char*, QString>>& items)
{
    QStringList pairs;
    for (const auto& [name, value] : items)
        pairs.append(QString(name) + '=' + QUrl::toPercentEncoding(value));
    return '?' + pairs.join('&');
}

} // namespace services
