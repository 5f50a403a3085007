// The shape-bound family of formula functions: the functions that read the
// formula's own shape (its coordinate spaces, rows, text block, page and
// document) and "setf". The shapes library adds the family to the function
// library when it loads.
#pragma once

// Adds the family to the function library (AddFunctionFamily): the process's
// engine and every later one have its handlers. Loading the shapes library
// does this already; a program may call it to be sure. Calling again changes
// nothing.
void RegisterShapeFunctions();
