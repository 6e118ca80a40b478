// The JSON replies of the web API: album lists, the answers to posts and sign-ins, with ids as strings or numbers.
#include "harness.h"

#include "services/net/json_reply.h"
#include "services/share/web_api.h"

#include <QJsonArray>

namespace fuzz {
namespace {

void readAll(const QJsonValue& value, int depth)
{
    services::textOf(value);
    if (depth > 8)
        return;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            readAll(member.value(), depth + 1);
    }
    for (const QJsonValue element : value.toArray())
        readAll(element, depth + 1);
}

} // namespace

void fuzzOne(QByteArrayView input)
{
    const QByteArray reply = input.toByteArray();
    services::albumsOf(reply);
    readAll(services::objectOf(reply), 0);
}

std::vector<QByteArray> seeds()
{
    return {R"({"result":"1","album_list":[{"album_id":12345678901234567,"album_name":"Trip"},{"album_id":"7"}]})",
            R"({"result":-1,"msg":"post content repeated"})", R"({"result":"1","album_id":4.5,"token":"abc"})"};
}

} // namespace fuzz
