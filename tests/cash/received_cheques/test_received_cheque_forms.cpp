// The received-cheque forms driven by keys on a real database: the reader
// dialog fed a CMC-7 reader's key stream on both paths, and the cheque
// register taking the reader's values, the holder from the customer, the
// save with its notice, the memory of the last cheque and the refusal of a
// duplicate.
#include "cash/cash_registration.h"
#include "cash/cheques/received_cheque_form.h"
#include "cash/cheques/received_cheque_reader.h"

#include "core/access/form_launcher.h"
#include "core/forms/small_dialogs.h"
#include "core/kernel/area_data_modules.h"
#include "core/ui/form_driver.h"

#include "main_module_db.h"
#include "register_db.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// 8 digits, separator, 10 digits, separator, 12 digits
const QString kLinha = QStringLiteral("00132419<0184000015>000004567890");

class ReceivedChequeForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosCaixa();
        TLCT_CHEQUE::EsquecerUltimoCheque();
        exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO POVO')"));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP) VALUES (1, 5, 'F', 'JOSE', 'JOSE DA SILVA', 7, 'RUA A', 'CENTRO', '80.000-000')"));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    static QString rotulo(FormDriver &d, const char *nome) { return d.find<QLabel>(QString::fromLatin1(nome))->text(); }
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome))->text(); }
};

TEST_F(ReceivedChequeForms, ReaderDialogTakesTheKeyStreamOfBothPaths)
{
    {   // ended by Enter: plain positions, the bank's name beside its code
        Dialogs::script({Dialogs::Yes});
        TLER_CHEQUE f;
        const int r = FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(rotulo(d, "SB_Panel0"), QStringLiteral("AGUARDANDO..."));
            d.type(kLinha);
            EXPECT_EQ(rotulo(d, "SB_Panel1"), kLinha);
            d.key(Qt::Key_Return);
        });
        EXPECT_EQ(r, mrOk);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Confirma as informações ?")});
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("PRONTO !!!"));
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("BANCO DO POVO"));
        EXPECT_EQ(QStringList({ChequeLidoBanco, ChequeLidoAgencia, ChequeLidoNumero, ChequeLidoConta}),
                  QStringList({"001", "3241", "400001", "456789"}));
    }
    {   // led by "?": read as soon as the line is whole; No starts over
        Dialogs::script({Dialogs::No, Dialogs::Yes});
        TLER_CHEQUE f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("?") + kLinha);
            EXPECT_TRUE(d.isOpen());
            EXPECT_TRUE(f.txtLinha->text().isEmpty());
            EXPECT_TRUE(ChequeLidoBanco.isEmpty());
            d.type(QStringLiteral("?") + QStringLiteral("99932419<0184000025>000004567891"));
        });
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("Concluido "));
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("Banco não localizado"));
        EXPECT_EQ(QStringList({ChequeLidoBanco, ChequeLidoAgencia, ChequeLidoNumero, ChequeLidoConta}),
                  QStringList({"999", "3241", "400002", "456789"}));
    }
    {   // a short line led by "?" waits for Enter; Esc leaves with nothing
        Dialogs::script({Dialogs::Yes});
        TLER_CHEQUE f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("?") + kLinha.left(28));
            EXPECT_EQ(Dialogs::shown().size(), 0);
            d.key(Qt::Key_Return);
        });
        EXPECT_EQ(ChequeLidoConta, QStringLiteral("456"));
        TLER_CHEQUE g;
        FormDriver::run(g, [&](FormDriver &d) {
            d.type(kLinha);
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(ChequeLidoBanco.isEmpty() && ChequeLidoNumero.isEmpty());
    }
}

TEST_F(ReceivedChequeForms, ChequeFromTheReaderSavedWithItsCodeAndADuplicateRefused)
{
    ClienteSelecionado = 5;
    TLCT_CHEQUE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE CHEQUES"));
        EXPECT_EQ(f.lblUltimo->text(), QStringLiteral("0"));
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbBanco"));
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &r) {
            r.type(kLinha);
            r.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F10);
        EXPECT_EQ(texto(d, "dbBanco"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "dbAgencia"), QStringLiteral("3241"));
        EXPECT_EQ(texto(d, "dbNumero"), QStringLiteral("400001"));
        EXPECT_EQ(texto(d, "dbConta"), QStringLiteral("456789"));
        EXPECT_EQ(rotulo(d, "lblNomeBanco"), QStringLiteral("Banco Do Povo"));
        EXPECT_EQ(rotulo(d, "lblPrazo"), QStringLiteral("VENCIDO "));
        // the customer handed over; Enter in it takes the holder
        EXPECT_EQ(texto(d, "dbCliente"), QStringLiteral("5"));
        d.focus(QStringLiteral("dbCliente"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto(d, "dbTitular"), QStringLiteral("JOSE DA SILVA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbTitular"));
        // Enter in the holder saves, through the checks
        Dialogs::script({});
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção:JOAO SILVA, Anote o código : 000001 no verso do cheque !!!")});
        EXPECT_EQ(ChequeSelecionado, 1);
        EXPECT_EQ(f.lblUltimo->text(), QStringLiteral("1"));

        // the next cheque starts from the one saved
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbBanco"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "dbNumero"), QStringLiteral("400001"));
        EXPECT_EQ(texto(d, "dbCliente"), QStringLiteral("5"));
        Dialogs::script({});
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("ATENÇÃO: ESSE CHEQUE JÁ FOI CADASTRO !!!\nCODIGO : 1")});
        d.type(QStringLiteral("dbTitular"), QStringLiteral("OUTRO"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("ATENÇÃO: ESSE CHEQUE JÁ FOI CADASTRO !!!\nCODIGO : 1")});
        // another number goes through
        d.focus(QStringLiteral("dbNumero"));
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->selectAll();
        d.type(QStringLiteral("400002"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CHEQUE")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LACTO_USUARIO FROM CHEQUE WHERE CODIGO = 1")).toString(),
              QStringLiteral("Joao Silva"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TITULAR FROM CHEQUE WHERE CODIGO = 2")).toString(), QStringLiteral("OUTRO"));
}

} // namespace
