#pragma once
// Reading the options of a picture: `--screenshot out.png` followed by the options of a case, and
// the expectation that they are accepted, or refused with a message holding a given part.
#include "app/CommandLine.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

// The request the options make, or none after checking the refusal's message holds `errorPart`
// (nullptr: the options must be accepted).
inline std::optional<TScreenshotRequest> ReadPictureOptions(const QStringList &options,
                                                            const char *errorPart)
{
    QString error;
    auto request = ParseScreenshotArguments(
        QStringList{QStringLiteral("--screenshot"), QStringLiteral("out.png")} + options, error);
    if (!errorPart) {
        EXPECT_TRUE(request.has_value()) << error.toStdString();
        return request;
    }
    EXPECT_FALSE(request.has_value());
    EXPECT_TRUE(error.contains(QLatin1String(errorPart))) << error.toStdString();
    return std::nullopt;
}
