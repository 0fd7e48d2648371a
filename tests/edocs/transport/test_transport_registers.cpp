// The vehicle and driver registers beyond the shared register table: the
// driver's CPF checked on saving, the vehicle listing's pages, and the two
// searches (the company's rows only, their order, the pick, Esc and the
// empty list).
#include "tests/registers/register_fixture.h"

#include "core/report/text_report.h"
#include "edocs/transport/transport_forms.h"

namespace {

class TransportRegisters : public RegisterFormsTest
{
protected:
    // a row of the company with its code and its name
    void linha(const char *sql, int empresa, int codigo, const QString &nome)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QString::fromLatin1(sql));
        q.setParam(0, empresa);
        q.setParam(1, codigo);
        q.setParam(2, nome);
        q.ExecSQL();
    }
    void veiculo(int empresa, int codigo, const QString &descricao)
    {
        linha("INSERT INTO VEICULO (EMPRESA, CODIGO, DESCRICAO, PLACA) VALUES (:E, :C, :D, 'ABC1234')", empresa, codigo,
              descricao);
    }
    void motorista(int empresa, int codigo, const QString &nome)
    {
        linha("INSERT INTO MOTORISTA (EMPRESA, CODIGO, NOME, CPF) VALUES (:E, :C, :N, '529.982.247-25')", empresa, codigo,
              nome);
    }
    static QStringList coluna(PesquisaBase &p, const char *campo)
    {
        QStringList valores;
        p.PESQUISA.First();
        while (!p.PESQUISA.Eof()) {
            valores << p.PESQUISA.FieldByName(QString::fromLatin1(campo)).AsString();
            p.PESQUISA.Next();
        }
        p.PESQUISA.First();
        return valores;
    }
};

TEST_F(TransportRegisters, DriverCpfIsCheckedBeforeTheSave)
{
    struct Caso {
        const char *digitado;
        const char *guardado; // nullptr: refused
    };
    const Caso casos[] = {{"52998224725", "529.982.247-25"}, {"52998224724", nullptr}, {"11111111111", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        exec(QStringLiteral("DELETE FROM MOTORISTA"));
        Dialogs::script({});
        TfrmCadMotorista f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
            d.type(QStringLiteral("dbNome"), QStringLiteral("JOAO"));
            d.type(QStringLiteral("dbCPF"), QString::fromLatin1(c.digitado));
            d.key(Qt::Key_F5);
            if (c.guardado) {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
            } else {
                EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
                EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("CPF Inválido !!!"));
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbCPF"));
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOTORISTA")).toInt(), c.guardado ? 1 : 0);
        if (c.guardado) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT CPF FROM MOTORISTA WHERE EMPRESA = 1 AND CODIGO = 1")).toString(),
                      QString::fromLatin1(c.guardado));
        }
    }
}

TEST_F(TransportRegisters, VehicleStateIsAStatesOrNone)
{
    struct Caso {
        const char *digitado;
        const char *guardado; // nullptr: refused
    };
    const Caso casos[] = {{"sc", "SC"}, {"", nullptr}, {"XX", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        exec(QStringLiteral("DELETE FROM VEICULO"));
        Dialogs::script({});
        TfrmCadVeiculo f;
        const bool recusa = *c.digitado && !c.guardado;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.type(QStringLiteral("dbDescricao"), QStringLiteral("TRUCK"));
            d.type(QStringLiteral("dbPlaca"), QStringLiteral("ABC1D23"));
            d.type(QStringLiteral("dbUF"), QString::fromLatin1(c.digitado));
            d.key(Qt::Key_F5);
            if (!recusa) {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
            } else {
                EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("UF Inválida !!!"));
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VEICULO")).toInt(), recusa ? 0 : 1);
        if (!recusa)
            EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(UF, '') FROM VEICULO")).toString().trimmed(),
                      QString::fromLatin1(c.guardado ? c.guardado : ""));
    }
}

TEST_F(TransportRegisters, VehicleListingFillsItsPagesAndCountsEveryVehicle)
{
    for (int i = 1; i <= 120; ++i)
        veiculo(1, i, QStringLiteral("CAMINHAO %1").arg(i, 3, 10, QLatin1Char('0')));
    veiculo(2, 1, QStringLiteral("OUTRA EMPRESA"));
    TfrmCadVeiculo f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F8);
        const ReportDocument *doc = f.UltimaListagem();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->pages.size(), 3u);
        const ReportPage &p1 = doc->pages.at(0);
        EXPECT_EQ(p1.text(7), QStringLiteral("1         CAMINHAO 001"));
        EXPECT_EQ(p1.text(59), QStringLiteral("53        CAMINHAO 053"));
        EXPECT_EQ(p1.text(60), QString());
        EXPECT_EQ(doc->pages.at(1).text(7), QStringLiteral("54        CAMINHAO 054"));
        const ReportPage &p3 = doc->pages.at(2);
        EXPECT_EQ(p3.text(20), QStringLiteral("120       CAMINHAO 120"));
        EXPECT_EQ(p3.text(21), QString(96, QLatin1Char('-')));
        EXPECT_EQ(p3.text(22), QStringLiteral("TOTAL DE REGISTROS : 120"));
    });
}

TEST_F(TransportRegisters, VehicleSearchListsTheCompanysVehiclesInCodeOrderAndPicksByDescription)
{
    veiculo(1, 1, QStringLiteral("TRUCK"));
    veiculo(1, 2, QStringLiteral("CARRETA"));
    veiculo(2, 3, QStringLiteral("CARRETA OUTRA"));
    RetornoPesquisa = QStringLiteral("9");
    TPESQUISA_VEICULO s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
        EXPECT_EQ(coluna(s, "CODIGO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(contagem(d), QStringLiteral("2 Registro(s) "));
        // typing moves to the first description that begins with the text
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("ca"));
        EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("2"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(contagem(d), QStringLiteral("2 REGISTRO(S) "));
        // Enter in the text relists the company's vehicles and moves to the grid
        d.key(Qt::Key_Return);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgPesquisa"));
        EXPECT_EQ(s.PESQUISA.RecordCount(), 2);
        d.key(Qt::Key_Down);
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("2"));
}

TEST_F(TransportRegisters, DriverSearchEscAndAnEmptyListPickNothing)
{
    motorista(1, 1, QStringLiteral("ZECA"));
    motorista(1, 2, QStringLiteral("ANTONIO"));
    {
        TPESQUISA_MOTORISTA s;
        FormDriver::run(s, [&](FormDriver &d) {
            EXPECT_EQ(coluna(s, "NOME"), (QStringList{QStringLiteral("ANTONIO"), QStringLiteral("ZECA")}));
            d.key(Qt::Key_Escape);
        });
        EXPECT_EQ(RetornoPesquisa, QString());
    }
    exec(QStringLiteral("UPDATE MOTORISTA SET EMPRESA = 2"));
    TPESQUISA_MOTORISTA s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_EQ(s.PESQUISA.RecordCount(), 0);
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Nenhum registro selecionado !"));
        bool abriu = false;
        FormDriver::onNextModal([&](FormDriver &r) { abriu = r.form().objectName() == QLatin1String("TfrmCadMotorista"); });
        d.click(QStringLiteral("cmdCadastro"));
        EXPECT_TRUE(abriu);
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(RetornoPesquisa, QString());
}

} // namespace
