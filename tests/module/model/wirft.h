// Checks that a call throws the MFC invalid-argument exception, and deletes it as MFC
// code must.
#pragma once

#include <gtest/gtest.h>

#include "afx.h"

template <class F>
testing::AssertionResult WirftUngueltig(F&& f) {
  try {
    f();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return testing::AssertionSuccess();
  } catch (CException* e) {
    e->Delete();
    return testing::AssertionFailure() << "another CException";
  }
  return testing::AssertionFailure() << "nothing thrown";
}
