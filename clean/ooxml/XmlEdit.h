#pragma once

#include "XmlTree.h"

#include <functional>

// What becomes of one element while a part is cleaned.
enum class Fate { Keep, Remove, Unwrap };

// Decides for every element below root, parents before their children;
// decide sees the parent and may change the element's attributes. An
// unwrapped element's children take its place (and are decided in turn).
// Returns how many elements were removed or unwrapped.
int editElements(XmlNode& root, const std::function<Fate(const XmlNode& parent, XmlNode&)>& decide);

// Whether a namespace is one of the relationship namespaces (transitional or
// strict) whose attributes name a relationship id.
bool isRelationshipNamespace(QStringView uri);
