/*
 * Ties one undo step to a C++ scope: construction opens it on the document and destruction closes
 * it, so nesting follows scopes.
 */
#include "studio/shell/edit.h"

#include "studio/shell/tavrinex_doc.h"

namespace studio {

Edit::Edit(CTavrinexDoc& doc, std::string name, int hint, std::uint64_t gesture) : m_doc(doc) {
  m_doc.beginEdit(std::move(name), hint, gesture);
}

Edit::~Edit() { m_doc.endEdit(); }

void Edit::keep(std::unique_ptr<EditStep> part) { m_doc.keepPart(std::move(part)); }

void Edit::cancel() { m_doc.cancelEdit(); }

}  // namespace studio
