// Shared pieces of the report tests: a fixed working context and tables
// made up of numbered rows.
#pragma once

#include "core/report/report_output.h"
#include "core/report/standard_report.h"

#include <QDateTime>

#include <gtest/gtest.h>

inline ReportContext contextoTeste()
{
    ReportContext c;
    c.EmpresaAtual = 1;
    c.EmpresaFantasia = QStringLiteral("COMERCIAL EXEMPLO");
    c.agora = [] { return QDateTime(QDate(2018, 4, 29), QTime(14, 5, 31)); };
    return c;
}

// CODIGO, NOME: rows 1..n named "REGISTRO 0001" ...
inline ReportTable tabelaCadastro(int n)
{
    ReportTable t;
    t.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    for (int i = 1; i <= n; ++i)
        t.linhas.push_back({i, QStringLiteral("REGISTRO %1").arg(i, 4, 10, QLatin1Char('0'))});
    return t;
}

// every test runs reports without a window
class SemPreview : public ::testing::Test
{
protected:
    void SetUp() override { ReportOutput::setModo(ReportOutput::Modo::Suprimido); }
    void TearDown() override { ReportOutput::setModo(ReportOutput::Modo::Interativo); }
};
