// How a menu reaches the tree of its menu nodes: a shared holder of the tree
// and the element the tree is stored in. References only read; an edit scope
// writes the tree back into its element when it ends.
#pragma once

#include <memory>

#include <pugixml.hpp>

namespace menu {

// What the menu subsystem's holder of a tree does for the references.
class Holder {
 public:
  virtual ~Holder() = default;
  // Reads the menu nodes stored in the element; builds the default menu when
  // none is stored.
  virtual void LoadTree(pugi::xml_node element) = 0;
  // Writes the tree into the element (as its "MenuNodes"); nothing without a tree.
  virtual void StoreTree(pugi::xml_node element) = 0;
};

}  // namespace menu

class MenuTreeRef {
 public:
  MenuTreeRef() = default;
  MenuTreeRef(std::shared_ptr<menu::Holder> holder, pugi::xml_node element)
      : m_holder(std::move(holder)), m_element(element) {}

  // Loads the tree stored in the element and returns a reference sharing the holder.
  MenuTreeRef Open() const {
    if (m_holder) m_holder->LoadTree(m_element);
    return *this;
  }
  bool IsNull() const { return !m_holder; }
  const std::shared_ptr<menu::Holder>& GetHolder() const { return m_holder; }
  pugi::xml_node GetElement() const { return m_element; }

 private:
  std::shared_ptr<menu::Holder> m_holder;
  pugi::xml_node m_element;
};

class MenuTreeEditScope {
 public:
  explicit MenuTreeEditScope(const MenuTreeRef& ref) : m_holder(ref.GetHolder()), m_element(ref.GetElement()) {}
  ~MenuTreeEditScope() {
    if (m_holder) m_holder->StoreTree(m_element);
  }
  MenuTreeEditScope(const MenuTreeEditScope&) = delete;
  MenuTreeEditScope& operator=(const MenuTreeEditScope&) = delete;

  std::shared_ptr<menu::Holder> GetHolder() const { return m_holder; }

 private:
  std::shared_ptr<menu::Holder> m_holder;
  pugi::xml_node m_element;
};
