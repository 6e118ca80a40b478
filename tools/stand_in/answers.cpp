#include "stand_in/answers.h"

namespace standin {
namespace {

struct Route {
    const char* path; ///< what the request's path begins with
    const char* body; ///< with $HOST, $TOKEN and $LAST, the path's last element, filled in
    const char* contentType = "text/plain; charset=utf-8";
};

constexpr char kHtml[] = "text/html; charset=utf-8";

// The first match wins, so a route whose path extends another's must stand before it. Signing in
// runs through the first three: getlogin/abc answers the address signin/abc, whose button leads to
// the callback with the token.
constexpr Route kRoutes[] = {
    {"/index.php/getlogin/", "$HOST/signin/$LAST\n"},
    {"/signin/",
     R"(<body style="font: 16px sans-serif; text-align: center; padding-top: 200px"><h2>Stand-in for $LAST</h2>)"
     R"(<form action="$HOST/index.php/desktopcallback"><button autofocus>Sign in</button></form></body>)",
     kHtml},
    {"/index.php/desktopcallback", R"({"result":"1","token":"$TOKEN"})", kHtml},
    {"/index.php/getalbums/", R"({"result":"1","album_list":[{"album_id":10150146071791729,"album_name":"Holidays"},)"
                              R"({"album_id":"7","album_name":"Family"}]})"},
    {"/index.php/creatalbum/", R"({"result":"1","album_id":"42"})"},
    {"/index.php/uploadphoto/", R"({"result":"1","msg":"ok"})"},
    {"/index.php/contactus/suggest", R"({"result":"1"})"},

    {"/patchlist.cfg", "1.4.2 x x $HOST/files/velmora1.4.2.txt ...\n1.4.0 x x ... ...\n1.5.0 x x ... ...\n"},
    {"/files/", "The content of $LAST."},
    {"/Notifications/PushMsg_1_1",
     R"({"result":"1","messageList":[)"
     R"({"title":"First message","msgContent":"One","url":"$HOST/files/first","interval":3},)"
     R"({"title":"Second message","msgContent":"Two","url":"$HOST/files/second","interval":10},)"
     R"({"title":"Third message","msgContent":"Three","url":"$HOST/files/third","interval":7}]})"},
    {"/OnlineResource/GetResourceType", R"({"result":"1","typeList":[{"typeId":7,"typeName":"Warm","sort":2}]})"},
    {"/OnlineResource/GetResurceInfo",
     R"({"result":"1","resourceList":[{"resourceId":"1","resourceName":"Dusk","smallImgUrl":"$HOST/files/dusk.png",)"
     R"("resourceFileUrl":"$HOST/files/dusk.zip","sort":1}]})"},
    {"/OnlineResource/DownResource", R"({"result":"1"})"},
    {"/report.php", "ok"},
};

} // namespace

Answer usualAnswer(const Request& request, const QByteArray& host)
{
    for (const Route& route : kRoutes) {
        if (!request.path.startsWith(route.path))
            continue;
        QByteArray body(route.body);
        body.replace("$HOST", host).replace("$TOKEN", kToken);
        // Filled in last, so that a "$TOKEN" within the requested path stays as it is. The text is
        // escaped because the sign-in page puts it into HTML. For /files/dusk.png the body reads
        // "The content of dusk.png."
        body.replace("$LAST", request.path.section('/', -1).toHtmlEscaped().toUtf8());
        return {.body = body, .contentType = route.contentType};
    }
    return {.body = "Not found", .status = 404};
}

} // namespace standin
