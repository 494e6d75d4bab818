#pragma once

#include <QString>
#include <QUuid>

// The name of the stream (or storage) that holds the property set of `fmtid`
// below the root of a compound file: a few well-known sets have fixed names,
// every other set a name of 26 characters formed from the bits of its FMTID.
QString propertySetStreamName(const QUuid& fmtid);
