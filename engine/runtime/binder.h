#pragma once
// Binds one behaviour instance to the scene being built, as its content says: every field (the
// object, material, sprite or sound of the same name unless the content maps it, lists as
// listed), the initial values the content sets, the clips, steps and operations (its own or
// another behaviour's) its tables name, and the operations its text values list (checked only:
// the behaviour looks those up itself when it runs them). Every name is resolved once, through the
// scene's and the class's indices; every one that does not resolve is a content error with the
// behaviour's file and line.

#include <string>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/runtime/runtime.h"

namespace se {

class Binder {
  public:
    Binder(Runtime& rt, Behaviour& b, const std::string& objectName,
           const content::BehaviourDef& def, content::Diagnostics* diag)
        : rt_(rt), b_(b), reg_(b.registry()), objectName_(objectName), def_(def), diag_(diag) {}

    void bind();

  private:
    void checkMappedFields();
    void bindField(const FieldEntry& f);
    void bindObject(const FieldEntry& f, const std::vector<std::string>& names);
    void bindObjectList(const FieldEntry& f, const std::vector<std::string>& names);
    // Materials and sprites: one entry of the scene's table per name.
    template <class T>
    void bindEntries(const FieldEntry& f, const std::vector<std::string>& names,
                     const NameIndex& table, const char* kind, bool list);
    void bindSound(const FieldEntry& f, const std::vector<std::string>& names);
    void bindBehaviourRef(const FieldEntry& f, const std::vector<std::string>& names);
    void setValues();
    void resolveClipsStepsAndOps();
    void resolveOtherOp(OpNeed& need);
    void checkOpLists();

    ObjectId objectNamed(const std::string& name) const;
    // "Type on "Object"", for messages.
    std::string owner() const;
    void error(const std::string& message) const;

    Runtime& rt_;
    Behaviour& b_;
    Registry& reg_;
    const std::string& objectName_;
    const content::BehaviourDef& def_;
    content::Diagnostics* diag_;
};

}  // namespace se
