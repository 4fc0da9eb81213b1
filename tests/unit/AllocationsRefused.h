#pragma once
// The unit tests' operator new, which a test can make fail as a machine out
// of memory does. Meant for a death test's child: it is never undone.
namespace oxu::test {

void RefuseAllocations();

}  // namespace oxu::test
