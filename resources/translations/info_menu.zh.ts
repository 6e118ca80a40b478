<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>WebLinks</name>
    <message><source>No address is set up for this page.</source><translation>尚未设置该页面的地址。</translation></message>
    <message><source>The page could not be opened in a browser: %1</source><translation>无法在浏览器中打开该页面：%1</translation></message>
</context>
<context><name>CInfoDlg</name>
    <message><source>Preferences</source><translation>设置</translation></message>
    <message><source>Web site</source><translation>官方网站</translation></message>
    <message><source>Microblog</source><translation>官方微博</translation></message>
    <message><source>Help</source><translation>使用说明</translation></message>
    <message><source>Feedback</source><translation>意见反馈</translation></message>
    <message><source>Phone app</source><translation>手机版</translation></message>
    <message><source>Check for updates</source><translation>检查更新</translation></message>
    <message><source>Checking for updates...</source><translation>正在检查更新…</translation></message>
    <message><source>About</source><translation>关于</translation></message>
    <message><source>do not need update</source><translation>无需更新</translation></message>
    <message><source>No update server is set up.</source><translation>尚未设置更新服务器。</translation></message>
    <message><source>The check for updates failed. Please try again later.</source><translation>检查更新失败，请稍后再试。</translation></message>
</context>
<context><name>CAboutDlg</name>
    <message><source>About</source><translation>关于</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
</context>
<context><name>CAboutApplicationDlg</name>
    <message><source>Brenlow Zizor Ire</source><translation>布伦洛图片编辑器</translation></message>
    <message><source>Version %1.%2.%3</source><translation>Version %1.%2.%3</translation></message>
    <message><source>Copyright © Corvallen</source><translation>Copyright © Corvallen</translation></message>
</context>
<context><name>CSuggestionDlg</name>
    <message><source>Message</source><translation>反馈内容</translation></message>
    <message><source>Contact</source><translation>联系方式</translation></message>
    <message><source>Retry</source><translation>重新发送</translation></message>
    <message><source>Send</source><translation>发送</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Dialog</source><translation>提示</translation></message>
    <message><source>Please fill in both the message and the contact.</source><translation>请填写反馈内容和联系方式。</translation></message>
    <message><source>please input your email or qq number</source><translation>请输入邮箱或QQ号</translation></message>
    <message><source>No feedback service is set up.</source><translation>尚未设置反馈服务。</translation></message>
    <message><source>send success</source><translation>发送成功</translation></message>
    <message><source>send fail, retry Please</source><translation>发送失败，请重试</translation></message>
</context>
<context><name>CUpdateDlg</name>
    <message><source>Dialog</source><translation>提示</translation></message>
    <message><source>Release notes</source><translation>更新说明</translation></message>
    <message><source>Update</source><translation>立即更新</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>Later</source><translation>以后再说</translation></message>
    <message><source>do not show again</source><translation>不再提示</translation></message>
    <message><source>update: please press enter!</source><translation>按回车键立即更新！</translation></message>
    <message><source>version</source><translation>版本</translation></message>
    <message><source>new version V</source><translation>发现新版本 V</translation></message>
    <message><source>update to the latest version?</source><translation>，是否更新到最新版本？</translation></message>
</context>
<context><name>CStartupLayout</name>
    <message><source>Processing precision</source><translation>处理精度</translation></message>
    <message><source>Dialog</source><translation>提示</translation></message>
    <message><source>higher precision</source><translation>高精度</translation></message>
    <message><source>middle precision</source><translation>中精度</translation></message>
    <message><source>lower percision</source><translation>低精度</translation></message>
    <message><source>New image</source><translation>打开图片</translation></message>
    <message><source>Open Folder</source><translation>打开文件夹</translation></message>
    <message><source>Web site</source><translation>官方网站</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
</context>
<context><name>CStartGuide</name>
    <message><source>Saving quality</source><translation>保存质量</translation></message>
    <message><source>Processing precision</source><translation>处理精度</translation></message>
    <message><source>Show this guide again</source><translation>下次仍显示此向导</translation></message>
    <message><source>Guide</source><translation>向导</translation></message>
    <message><source>High</source><translation>高</translation></message>
    <message><source>Middle</source><translation>中</translation></message>
    <message><source>Low</source><translation>低</translation></message>
    <message><source>High Precision</source><translation>高精度</translation></message>
    <message><source>Middle Precision</source><translation>中精度</translation></message>
    <message><source>Low Precision</source><translation>低精度</translation></message>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
</context>
<context><name>CTitleBar</name>
    <message><source>Close</source><translation>关闭</translation></message>
</context>
</TS>
