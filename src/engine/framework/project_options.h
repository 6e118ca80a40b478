#pragma once

#include "engine/framework/property_value.h"

#include <QStringList>

#include <array>

namespace IPE {

/// The "Project" element of a pipeline file, and where that file lies.
struct SProjectOptions {
    static constexpr int kLayers = 31;

    SProjectOptions()
    {
        for (int layer = 0; layer < kLayers; ++layer)
            m_sLayerNames[layer] = "Layer " + QString::number(layer);
        m_bLayerVisible.fill(true);
    }

    QString pipelinePath() const { return m_sProjectDirectory + '/' + m_sProjectName + ".ipe"; }

    bool m_bNewScene = false;
    QString m_sHostText;
    QString m_sProjectDirectory;
    QString m_sProjectName;
    QMap<QString, QString> m_ObjectDirectories; ///< by type name
    PropertyValueMap m_Parameters;
    QStringList m_ResourceDirectories; ///< each "FS:" or "ZP:" followed by a path
    std::array<QString, kLayers> m_sLayerNames;
    std::array<bool, kLayers> m_bLayerVisible;
    int m_iLayerCount = 1;
};

} // namespace IPE
