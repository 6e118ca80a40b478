#pragma once

#include <QString>

namespace IPE {

/// What the information displays show of a photo's EXIF data. The spare fields are always empty.
struct _ExifInfo {
    QString m_sISOSpeed;
    QString m_sExposureTime;
    QString m_sFNumber;
    QString m_sFocalLength;
    QString m_sMakeModel; ///< make and model joined by ","
    QString m_sDateTime;
    QString m_sArtist;
    QString m_sSpare1, m_sSpare2, m_sSpare3, m_sSpare4, m_sSpare5;
};

} // namespace IPE
