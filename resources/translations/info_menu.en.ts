<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en">
<context><name>CUpdateDlg</name>
    <message><source>version</source><translation>version </translation></message>
    <message><source>update to the latest version?</source><translation>: update to the latest version?</translation></message>
</context>
<context><name>CSuggestionDlg</name>
    <message><source>please input your email or qq number</source><translation>email or qq number</translation></message>
</context>
</TS>
