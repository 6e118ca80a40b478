#pragma once

#include "client/algorithm_id.h"
#include "client/command_id.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace IPE {

/// The value of a command. Each id reads only the members it needs.
struct SOperateParam {
    int iValue = -1;
    QVector<int> vecInt = {};
    QVector<double> vecDouble = {};
    QVector<QPoint> vecPoint = {};
    QString sValue = {};
    bool bValue = false;
    QList<QVector<double>> listVecDouble = {};

    bool operator==(const SOperateParam&) const = default;
};

/// One command for a page worker, which reads the id slot of its own family only.
struct SOperation {
    SOperation() = default;
    SOperation(Algorithm algorithm, SOperateParam param, int commandId, bool droppable);

    /// The id in a family's slot; -1 for none.
    int idFor(PageFamily family) const;

    bool operator==(const SOperation&) const = default;

    E_BROWSE_ALGORIGHTM_TYPE eBrowseAlgorithm = E_BROWSE_ALGORIGHTM_TYPE::None;
    E_FAST_ALGORIGHTM_TYPE eFastAlgorithm = E_FAST_ALGORIGHTM_TYPE::None;
    E_POST_ALGORIGHTM_TYPE ePostAlgorithm = E_POST_ALGORIGHTM_TYPE::None;
    E_HDR_ALGORIGHTM_TYPE eHDRAlgorithm = E_HDR_ALGORIGHTM_TYPE::None;
    E_EFFECT_ALGORIGHTM_TYPE eEffectAlgorithm = E_EFFECT_ALGORIGHTM_TYPE::None;
    E_APERTURE_ALGORIGHTM_TYPE eApertureAlgorithm = E_APERTURE_ALGORIGHTM_TYPE::None;
    SOperateParam param;
    int iCmdId = CommandId::None;
    bool bDroppable = false; ///< a newer command of the same id may take its place while it waits
};

} // namespace IPE
