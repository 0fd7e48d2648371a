// What the form tests of the titles of both sides stand on: the register
// forms' ground with the forms a title form opens registered, the class of
// the next form opened, and a new title started with its party and document.
#pragma once

#include "tests/registers/register_fixture.h"

#include "core/forms/small_dialogs.h"
#include "titles/title_form.h"

#include <QLineEdit>

#include <vector>

// an instalment as a saved title should hold it
struct ParcelaEsperada {
    const char *valor;
    QDate vencimento;
    int dias;
};

class TitleFormsTest : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        FormRegistry::registrar(QStringLiteral("TfrmRegistro_Inexistente"), [] { return new TfrmRegistro_Inexistente; });
        FormRegistry::registrar(QStringLiteral("TfrmRegistro_Cadastrado"), [] { return new TfrmRegistro_Cadastrado; });
    }

    // the class of the next form the launcher opens, into `abertos`
    static void anotarProximo(QStringList &abertos)
    {
        FormDriver::onNextModal([&abertos](FormDriver &d) { abertos << d.form().objectName(); });
    }

    // F2 on the title form, then the party's code and the document typed,
    // each with Enter: the number the new title drew (0 when F2 started no
    // new title, nothing typed then)
    static int digitarNovoTitulo(FormDriver &d, FormularioTitulo &f, const char *numero, const char *parte,
                                 const char *codigo, const char *documento)
    {
        d.key(Qt::Key_F2);
        if (f.Dados().State() != DataSetState::Insert)
            return 0;
        const int n = d.find<QLineEdit>(QString::fromLatin1(numero))->text().toInt();
        d.type(QString::fromLatin1(parte), QString::fromLatin1(codigo));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("dbTitulo"), QString::fromLatin1(documento));
        d.key(Qt::Key_Return);
        return n;
    }

    // the instalments of title `numero` in the side's table (its title's
    // column `coluna`), each numbered in order with its value, due date and
    // days as expected; their rows with the columns `outras` after those
    std::vector<Row> parcelasConferidas(const char *tabela, const char *coluna, int numero, const char *outras,
                                        const std::vector<ParcelaEsperada> &esperadas)
    {
        ::Query p(&dm.CONEXAO);
        p.setSQL(QStringLiteral("SELECT PARCELA, CAST(VALOR AS NUMERIC(18,2)), VENCIMENTO, DIAS, %1 FROM %2 "
                                "WHERE %3 = :N ORDER BY PARCELA")
                     .arg(QLatin1String(outras), QLatin1String(tabela), QLatin1String(coluna)));
        p.setParam(QStringLiteral("N"), numero);
        p.Open();
        EXPECT_EQ(p.RecordCount(), int(esperadas.size()));
        for (size_t r = 0; r < esperadas.size() && r < p.rows().size(); ++r) {
            SCOPED_TRACE(r);
            const Row &l = p.rows()[r];
            EXPECT_EQ(dbvalue::toInt(l[0]), int(r) + 1);
            EXPECT_EQ(dbvalue::toDecimal(l[1]), Decimal::fromString(QString::fromLatin1(esperadas[r].valor)));
            EXPECT_EQ(l[2].toDate(), esperadas[r].vencimento);
            EXPECT_EQ(dbvalue::toInt(l[3]), esperadas[r].dias);
        }
        return p.rows();
    }
};
