<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="zh_CN">
<context><name>CMainWindow</name>
    <message><source>About Brenlow Zizor Ire</source><translation>关于布伦洛图片编辑器</translation></message>
    <message><source>Open a File</source><translation>打开文件</translation></message>
    <message><source>Open Files</source><translation>打开文件</translation></message>
    <message><source>Open a Folder</source><translation>打开文件夹</translation></message>
    <message><source>Add Images</source><translation>添加图片</translation></message>
    <message><source>Export</source><translation>导出</translation></message>
    <message><source>Share</source><translation>分享</translation></message>
    <message><source>Share Ctrl+P</source><translation>分享  Ctrl+P</translation></message>
    <message><source>New HDR</source><translation>新建HDR</translation></message>
    <message><source>Clear All</source><translation>全部清除</translation></message>
    <message><source>New Collage</source><translation>新建拼图</translation></message>
    <message><source>Information</source><translation>图片信息</translation></message>
    <message><source>Help</source><translation>帮助</translation></message>
    <message><source>&amp;Help</source><translation>帮助(&amp;H)</translation></message>
    <message><source>Quit</source><translation>退出</translation></message>
    <message><source>Rotate (Clockwise)</source><translation>顺时针旋转</translation></message>
    <message><source>Rotate (Counter-Clockwise)</source><translation>逆时针旋转</translation></message>
    <message><source>Undo</source><translation>撤销</translation></message>
    <message><source>Redo</source><translation>重做</translation></message>
    <message><source>Redo  Shift+Ctrl+Z</source><translation>重做  Shift+Ctrl+Z</translation></message>
    <message><source>Crop</source><translation>裁剪</translation></message>
    <message><source>Show Crop Angle</source><translation>裁剪与旋转</translation></message>
    <message><source>Previous Image</source><translation>上一张</translation></message>
    <message><source>Next Image</source><translation>下一张</translation></message>
    <message><source>Fit to Window Size</source><translation>适合窗口</translation></message>
    <message><source>Original Size</source><translation>原始大小</translation></message>
    <message><source>Full Screen</source><translation>全屏</translation></message>
    <message><source>Show Full Screen</source><translation>全屏显示</translation></message>
    <message><source>Compare</source><translation>对比</translation></message>
    <message><source>Compare Ctrl+Shift+C</source><translation>对比  Ctrl+Shift+C</translation></message>
    <message><source>Zoom out</source><translation>缩小</translation></message>
    <message><source>Zoom in</source><translation>放大</translation></message>
    <message><source>Minimize</source><translation>最小化</translation></message>
    <message><source>Zoom</source><translation>缩放</translation></message>
    <message><source>Visit Corvallen's Homepage</source><translation>访问 Corvallen 主页</translation></message>
    <message><source>skin</source><translation>皮肤</translation></message>
    <message><source>Settings</source><translation>设置</translation></message>
    <message><source>&amp;File</source><translation>文件(&amp;F)</translation></message>
    <message><source>Edit</source><translation>编辑</translation></message>
    <message><source>&amp;Edit</source><translation>编辑(&amp;E)</translation></message>
    <message><source>&amp;View</source><translation>视图(&amp;V)</translation></message>
    <message><source>&amp;Window</source><translation>窗口(&amp;W)</translation></message>
    <message><source>Effects</source><translation>特效</translation></message>
    <message><source>Tilt-Shift</source><translation>移轴</translation></message>
    <message><source>Colour Splash</source><translation>局部上色</translation></message>
    <message><source>Collage</source><translation>拼图</translation></message>
    <message><source>Text</source><translation>文字</translation></message>
    <message><source>Browse</source><translation>浏览</translation></message>
    <message><source>Fine Edit</source><translation>精细编辑</translation></message>
    <message><source>     Number of Thumber : </source><translation>     图片数量：</translation></message>
    <message><source> P</source><translation> 张</translation></message>
    <message><source>Open Folder</source><translation>打开文件夹</translation></message>
    <message><source>Same picture exists!</source><translation>已存在相同的图片！</translation></message>
    <message><source>velmora</source><translation>velmora</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
    <message><source>The changes could not be applied.</source><translation>无法应用修改。</translation></message>
    <message><source>Precision changed!</source><translation>精度已更改！</translation></message>
    <message><source>The picture could not be updated.</source><translation>无法更新图片。</translation></message>
    <message><source>Image cannot be loaded!</source><translation>无法加载图片！</translation></message>
    <message><source>Opened at %1 x %2: the full size needs more memory than this computer has free.</source><translation>已按 %1 x %2 打开：原尺寸所需的内存超过了这台电脑的可用内存。</translation></message>
    <message><source>Shutting down, please wait ...</source><translation>正在退出，请稍候……</translation></message>
    <message><source>JPEG File (*.jpg);;Windows Bitmap File (*.bmp);;Portable Network Graphics File (*.png);;Tagged Image File Format (*.tif)</source><translation>JPEG 文件 (*.jpg);;BMP 文件 (*.bmp);;PNG 文件 (*.png);;TIFF 文件 (*.tif)</translation></message>
    <message><source>JPEG File (*.jpg);;Windows Bitmap File (*.bmp);;Portable Network Graphics File (*.png);;Tagged Image File Format (*.tif);;Tiff File 16-bit (*.tif);;HDR File (*.hdr)</source><translation>JPEG 文件 (*.jpg);;BMP 文件 (*.bmp);;PNG 文件 (*.png);;TIFF 文件 (*.tif);;16 位 TIFF 文件 (*.tif);;HDR 文件 (*.hdr)</translation></message>
    <message><source>Save File</source><translation>保存文件</translation></message>
    <message><source>Image is being processed, please wait ...</source><translation>正在处理图片，请稍候……</translation></message>
    <message><source>There is no space left on the disk.</source><translation>磁盘空间不足。</translation></message>
    <message><source>The file is too large for the disk.</source><translation>文件太大，磁盘无法存放。</translation></message>
    <message><source>There is no permission to write the file there.</source><translation>没有在此处写入文件的权限。</translation></message>
    <message><source>The disk can only be read.</source><translation>磁盘只读。</translation></message>
    <message><source>The file name is too long.</source><translation>文件名太长。</translation></message>
    <message><source>delete all pictrue and load the HDR Image!</source><translation>HDR 文件不能参与合成！</translation></message>
    <message><source>Do you want to empty selected photos?</source><translation>是否清空已选照片？</translation></message>
    <message><source>Please select an image to edit!</source><translation>请选择要编辑的图片！</translation></message>
</context>
<context><name>CSkinChangeDlg</name>
    <message><source>Gray</source><translation>灰色</translation></message>
    <message><source>Black</source><translation>黑色</translation></message>
</context>
<context><name>ui::FilmStrip</name>
    <message><source>Scroll left</source><translation>向左滚动</translation></message>
    <message><source>Scroll right</source><translation>向右滚动</translation></message>
    <message><source>Hide the film strip</source><translation>隐藏缩略图栏</translation></message>
    <message><source>Show the film strip</source><translation>显示缩略图栏</translation></message>
</context>
</TS>
