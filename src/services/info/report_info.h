#pragma once

#include <QString>

/// Turns what the user does into action codes, and counts them with services::act_rpt().
class CReportInfo
{
public:
    /// An import of one path, or a merge of several joined by ";".
    static void reportImageFormat(const QString& paths);

    /// Only the format of a merge, by the first path's extension exactly as it is written.
    static void reportMergeImageFormat(const QString& paths);

    static void reportImageSize(int width, int height);
    static void reportMergeImageSize(int width, int height);
    static void reportMergeImageCount(int files);
    static void reportEffectID(int effect);
    static void reportFrameID(int frame);

    /// These take the engine's number of the tone-mapping type.
    static void reportRAWTomType(int type);
    static void reportHDRTomType(int type);

    static void reportHDRAntighost();

    /// These take the action code itself.
    static void reportShiftType(int code);
    static void reportSpliceID(int code);

    static void reportSpliceColor(int colour);

    /// `colour` counts a themed template's colour pictures from 1.
    static void reportFacySpliceColor(const QString& templateName, int colour);
};
