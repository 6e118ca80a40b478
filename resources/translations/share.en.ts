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
</TS>
