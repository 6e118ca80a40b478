<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CShareDialog</name>
    <message><source>分享到Flickr</source><translation>Share to Flickr</translation></message>
</context>
<context><name>ui::MicroblogTab</name>
    <message><source>分享到新浪微博</source><translation>Share to Sina Weibo</translation></message>
    <message><source>分享到腾讯微博</source><translation>Share to Tencent Weibo</translation></message>
    <message><source>分享到Twitter</source><translation>Share to Twitter</translation></message>
</context>
<context><name>CShareDlg</name>
    <message><source>The token is expired!</source><translation>The sign-in has expired.</translation></message>
</context>
<context><name>CShareView</name>
    <message><source>The token is expired!</source><translation>The sign-in has expired.</translation></message>
</context>
<context><name>ui::MessageLine</name>
    <message><source>please input description</source><translation>Please enter a description</translation></message>
    <message><source>Uploaded failed,can't send repeat content.</source><translation>Upload failed: repeated content.</translation></message>
    <message><source>Uploaded success.</source><translation>Uploaded.</translation></message>
    <message><source>Uploaded failed.</source><translation>Upload failed.</translation></message>
</context>
<context><name>ui::SiteShareDialog</name>
    <message><source>分享到Flickr</source><translation>Share to Flickr</translation></message>
    <message><source>The albumname can't be empty!</source><translation>The album name cannot be empty.</translation></message>
    <message><source>Create Album failed!</source><translation>The album could not be created.</translation></message>
    <message><source>Create Album success!</source><translation>The album was created.</translation></message>
</context>
</TS>
