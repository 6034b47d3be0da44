#pragma once
// Window tests in a shipped language: the file loaded into a dictionary that the window looks its
// own texts up in, as the start-up sets it.
#include "app/ulumera.h"
#include "tests/support/TestSupport.h"
#include "translate/Lingovox2000.h"

#include <QFile>
#include <gtest/gtest.h>

inline void LookUpWindowTextsIn(TLingovox2000 &engine, TFrmLumera &window, const QString &file)
{
    QFile language(SourcePath(file));
    ASSERT_TRUE(language.open(QIODevice::ReadOnly)) << file.toStdString();
    engine.LoadDictionary(language);
    window.TextLookup = [&engine](const QString &key, const QStringList &arguments) {
        return engine.Translate(key, arguments);
    };
}
