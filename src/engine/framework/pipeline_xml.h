#pragma once

#include "engine/framework/base_object.h"
#include "engine/framework/project_options.h"

class QDomElement;

/// The elements of a pipeline file, to and from text. Indents are counted in spaces.
namespace IPE::pipeline_xml {

/// The value that an element's attributes "type" and "value" give.
SPropertyValue readValue(const QDomElement& element);

/// Adds the children of a "Project" element to `options`.
void loadProjectOptions(const QDomElement& project, SProjectOptions& options);

QString writeProjectOptions(const SProjectOptions& options);
QString getObjectSaveString(CBaseObject& object, int indent, bool withID, bool withParent);
QString getCustomPropertySaveString(const CCustomPropertySet& set, int indent);
QString getUserDataSaveString(const CCustomPropertySet& set, int indent);

} // namespace IPE::pipeline_xml
