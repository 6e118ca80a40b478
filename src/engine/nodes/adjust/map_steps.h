#pragma once

#include "engine/framework/node.h"
#include "platform/adjustments.h"

namespace imaging {
struct ColorMap;
}

namespace IPE {

/// A node between the begin and the end of a chain of adjustments. It composes one step into the scene's colour map
/// and touches no picture.
class CMapStepNode : public CStepNode
{
public:
    using CStepNode::CStepNode;

protected:
    virtual void compose(imaging::ColorMap& map) const = 0;

    /// The value of the adjustment's property. A property keeps whatever it is given; a value beyond the range of
    /// the adjustment's slider acts as the nearer end.
    int slider(Adjustment adjustment) const;

private:
    bool step() final;
};

class CAlgorithmExposure : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

class CAlgorithmGlobalBrightness : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

class CAlgorithmGlobalContrast : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

class CAlgorithmGlobalSaturation : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

/// Highlights and shadows.
class CAlgorithmLightDark : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

/// Both values count inwards from their end of the scale.
class CAlgorithmWhiteBlackPoint : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

/// White balance, in the units of the temperature and tint sliders.
class CAlgorithmColor : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

/// Colour fringes: magnifies red and blue against green.
class CAlgorithmAberration : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

/// The lens vignette.
class CAlgorithmLensCorrection : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

private:
    void compose(imaging::ColorMap& map) const override;
};

} // namespace IPE
