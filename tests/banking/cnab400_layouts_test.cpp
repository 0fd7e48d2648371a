// The CNAB 400 descriptions as the banks' files need them: every record of
// a remittance or return has its record type at 1 and its sequence at
// 395-400, and the trailer the banks share is the one the writers use.
#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/bankfiles/kit_records.h"

#include <gtest/gtest.h>

namespace
{

using RegistroFixo::Campo;
using RegistroFixo::Registro;

const Campo &campo(const Registro &r, const char *nome) { return r.campos()[size_t(r.indice(nome))]; }

QStringList descricoes400()
{
    QStringList r;
    for (const QString &a : LeiauteBancario::Arquivos())
        if (LeiauteBancario::Comprimento(a) == 400 && (a.endsWith(u"_remessa.json") || a.endsWith(u"_retorno.json") ||
                                                       a == u"credisis/movimento.json"))
            r << a;
    return r;
}

} // namespace

TEST(Cnab400Layouts, EveryRecordHasItsTypeFirstAndItsSequenceLast)
{
    const QStringList arquivos = descricoes400();
    ASSERT_GE(arquivos.size(), 20) << arquivos.join(u' ').toStdString();
    for (const QString &a : arquivos) {
        const bool remessa = !a.endsWith(u"_retorno.json");
        for (const QString &nome : LeiauteBancario::Registros(a)) {
            SCOPED_TRACE((a + u' ' + nome).toStdString());
            const Registro &r = LeiauteBancario::Registro(a, nome);
            // a record read apart over the detail (a field the kit reads across another) has neither
            if (nome == u"detalhe_conta" || nome == u"detalhe_pagador")
                continue;
            const Campo &tipo = r.campos().front();
            EXPECT_STREQ(tipo.nome, "tipo_registro");
            const Campo &sequencial = campo(r, "sequencial");
            EXPECT_EQ(sequencial.posicao, 395);
            EXPECT_EQ(sequencial.largura, 6);
            if (!remessa)
                continue;
            // what the writer puts at 1 when it sets nothing
            ASSERT_NE(tipo.fixo, nullptr);
            const QChar esperado = nome.startsWith(u"header")    ? QLatin1Char('0')
                                   : nome.startsWith(u"trailer") ? QLatin1Char('9')
                                                                 : QLatin1Char(nome == u"detalhe" ? '1' : '2');
            if (nome != u"detalhe_correspondente" && nome != u"header_correspondente") {
                EXPECT_EQ(QString::fromUtf8(tipo.fixo).front(), esperado);
            }
        }
    }
}

TEST(Cnab400Layouts, TheSharedTrailerIsTheOneTheWritersUse)
{
    const Registro &comum =
        LeiauteBancario::Registro(QStringLiteral("cnab400/comum_remessa.json"), QStringLiteral("trailer_arquivo"));
    RegistroFixo::Linha l = comum.nova();
    l.set("sequencial", 12LL);
    const QString linha = comum.escrever(l);
    EXPECT_EQ(linha, QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000012"));
    EXPECT_EQ(registros_kit::TrailerSimples400(10), linha);
    // the banks that name no trailer of their own write the shared one
    for (const char *a : {"bradesco/cnab400_remessa.json", "sicoob/cnab400_remessa.json", "credisis/cnab400_remessa.json",
                          "credisis/movimento.json", "citibank/cnab400_remessa.json", "banestes/cnab400_remessa.json"}) {
        const Registro &t = LeiauteBancario::Registro(QString::fromLatin1(a), QStringLiteral("trailer_arquivo"));
        RegistroFixo::Linha lt = t.nova();
        lt.set("sequencial", 12LL);
        EXPECT_EQ(t.escrever(lt), linha) << a;
    }
}
