// Writing one node attribute: its values appended in order between setSubStringReset and
// setSubStringFlush, then handed to the node. Shared by every node writer of the module.
#pragma once

#include "TravV1.h"

namespace kalm::model {

class AttributSchreiber {
 public:
  explicit AttributSchreiber(const wchar_t* name) : m_attr(new CProNodeAttribut(name)) { m_attr->setSubStringReset(); }
  // An attribute never handed to a node is freed here.
  ~AttributSchreiber() { delete m_attr; }
  AttributSchreiber(const AttributSchreiber&) = delete;
  AttributSchreiber& operator=(const AttributSchreiber&) = delete;

  AttributSchreiber& operator<<(int wert) {
    m_attr->setSubString(wert);
    return *this;
  }
  AttributSchreiber& operator<<(double wert) {
    m_attr->setSubString(wert);
    return *this;
  }
  AttributSchreiber& operator<<(const CString& wert) {
    m_attr->setSubString(wert);
    return *this;
  }
  // Hands the attribute to the node.
  void In(CProNodeBase& knoten) {
    m_attr->setSubStringFlush();
    knoten.AddAttribut(m_attr);
    m_attr = nullptr;
  }

 private:
  CProNodeAttribut* m_attr;
};

}  // namespace kalm::model
