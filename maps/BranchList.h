// The list operations of the map view: thinning a list of objects to move
// to those that do not move anyway with another, and emptying the page
// before a map is built into it.
#pragma once

#include <vector>

class CMapViewRole;
class CPaint;

namespace branch_list {

// Removes from the list every object with an ancestor in it: an attached
// object's branch, or a branch's parent branch, followed upwards. An object
// without an owner or a parent branch stays.
void RemoveBranchDescendants(std::vector<CPaint*>& list);
// Deletes every top-level object of the view's page without undo; an
// object the deletion refuses (delete-locked) stays.
void DeleteAllShapes(CMapViewRole& view);

}  // namespace branch_list
