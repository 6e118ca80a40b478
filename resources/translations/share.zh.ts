<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CNewAlbumDialog</name>
    <message><source>Album name</source><translation>相册名称</translation></message>
    <message><source>New album</source><translation>新建相册</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Cancel</source><translation>取消</translation></message>
</context>
<context><name>CShareDlg</name>
    <message><source>Form</source><translation>窗体</translation></message>
    <message><source>Qzone</source><translation>QQ空间</translation></message>
    <message><source>Tencent Weibo</source><translation>腾讯微博</translation></message>
    <message><source>Sina Weibo</source><translation>新浪微博</translation></message>
    <message><source>RenRen</source><translation>人人网</translation></message>
    <message><source>Twitter</source><translation>Twitter</translation></message>
    <message><source>Flickr</source><translation>Flickr</translation></message>
    <message><source>Facebook</source><translation>Facebook</translation></message>
    <message><source>No sharing service is set up, so nothing was sent.</source><translation>尚未设置分享服务，未发送任何内容。</translation></message>
    <message><source>The token is expired!</source><translation>授权已过期！</translation></message>
    <message><source>No secure connection to the sharing service could be made.</source><translation>无法与分享服务建立安全连接。</translation></message>
    <message><source>The sign-in page could not be loaded. Please try again later.</source><translation>无法载入登录页面，请稍后再试。</translation></message>
    <message><source>The sign-in window cannot be opened.</source><translation>无法打开登录窗口。</translation></message>
</context>
<context><name>CShareView</name>
    <message><source>Share</source><translation>分享</translation></message>
    <message><source>The token is expired!</source><translation>授权已过期！</translation></message>
</context>
<context><name>CShearWebDlg</name>
    <message><source>velmora</source><translation>velmora</translation></message>
</context>
<context><name>CWebview</name>
    <message><source>velmora</source><translation>velmora</translation></message>
    <message><source>Loading the sign-in page</source><translation>正在载入登录页面</translation></message>
</context>
<context><name>ui::MessageLine</name>
    <message><source>loading web page...</source><translation>正在载入网页…</translation></message>
    <message><source>please input description</source><translation>请输入描述</translation></message>
    <message><source>Uploaded failed,can't send repeat content.</source><translation>上传失败，内容重复</translation></message>
    <message><source>Uploaded success.</source><translation>上传成功</translation></message>
    <message><source>Uploaded failed.</source><translation>上传失败</translation></message>
</context>
<context><name>ui::MicroblogTab</name>
    <message><source>Description</source><translation>描述</translation></message>
    <message><source>share photo</source><translation>分享照片</translation></message>
    <message><source>Share</source><translation>分享</translation></message>
    <message><source>Switch user</source><translation>切换用户</translation></message>
    <message><source>Log in</source><translation>登录</translation></message>
    <message><source>Uploading...</source><translation>正在上传…</translation></message>
    <message><source>Upload...</source><translation>正在上传…</translation></message>
</context>
<context><name>ui::SiteShareDialog</name>
    <message><source>Album</source><translation>相册</translation></message>
    <message><source>New album</source><translation>新建相册</translation></message>
    <message><source>Public</source><translation>公开</translation></message>
    <message><source>Private</source><translation>私密</translation></message>
    <message><source>Title</source><translation>标题</translation></message>
    <message><source>Tags</source><translation>标签</translation></message>
    <message><source>Description</source><translation>描述</translation></message>
    <message><source>Switch user</source><translation>切换用户</translation></message>
    <message><source>Share</source><translation>分享</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>share photo</source><translation>分享照片</translation></message>
    <message><source>The albums could not be loaded.</source><translation>无法载入相册</translation></message>
    <message><source>Uploading...</source><translation>正在上传…</translation></message>
    <message><source>Create Album...</source><translation>正在新建相册…</translation></message>
    <message><source>The albumname can't be empty!</source><translation>相册名不能为空！</translation></message>
    <message><source>Create Album failed!</source><translation>新建相册失败！</translation></message>
    <message><source>Create Album success!</source><translation>新建相册成功！</translation></message>
</context>
</TS>
