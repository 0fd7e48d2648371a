// A small document declared on the document-form base (a purchase-order
// header and its lines, with nothing of the purchases' own): the keys of its
// item grid, the number box, and the save that refuses a document whose
// state another workstation changed since it was read.
#include "core/forms/document_form.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/form_driver.h"

#include "forms_fixture.h"

#include <QLineEdit>

namespace registros_de_teste {

class TDocumentoTeste : public CadastroDocumento
{
public:
    TDocumentoTeste()
        : CadastroDocumento(definicao(), documento(), nullptr), SQL_ITEM(&VIVudorov->CONEXAO), DSP_ITEM(&SQL_ITEM),
          ITEM(&DSP_ITEM)
    {
        SQL_ITEM.setSQL(QStringLiteral("SELECT * FROM COMPRA_ITEM WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA ORDER BY ITEM"));
        DSP_ITEM.tableName = QStringLiteral("COMPRA_ITEM");
        DSP_ITEM.keyFields = {QStringLiteral("COMPRA"), QStringLiteral("ITEM")};
        MontarCaixaNumero();
        MontarUltimo();
        DSITEM = new DataSource(&ITEM, this);
        grade = MontarGradeItens(new ModeloGradeEditavel({{QStringLiteral("ITEM"), QStringLiteral("Item"), false},
                                                          {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true},
                                                          {QStringLiteral("QUANT"), QStringLiteral("Quantidade"), true},
                                                          {QStringLiteral("VALOR_UNIT"), QStringLiteral("Valor"), true}}),
                                 DSITEM, QStringLiteral("pnlItens"));
    }
    static DefinicaoCadastro definicao()
    {
        DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TDocumentoTeste"), QStringLiteral("Documento"),
                                                 QStringLiteral("COMPRA"), QStringLiteral("COMPRA"));
        d.campoNome = QStringLiteral("FORNECEDOR");
        CampoCadastro itens;
        itens.controle = QStringLiteral("pnlItens");
        itens.proprio = true;
        itens.preenche = true;
        CampoCadastro numero;
        numero.controle = QStringLiteral("pnlNumero");
        numero.proprio = true;
        d.campos = {numero, {QStringLiteral("dbFornecedor"), QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 80},
                    itens};
        return d;
    }
    static DefinicaoDocumento documento()
    {
        DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"),
                                                 QStringLiteral("COMPRA"), QStringLiteral("COMPRA"),
                                                 QStringLiteral("GEN_COMPRA"),
                                                 "SELECT MAX(COMPRA) FROM COMPRA WHERE EMPRESA = :EMPRESA");
        return d;
    }
    bool AbrirDocumento(int numero) override
    {
        const bool achou = AbrirConsulta(Consulta(), Dados(), {EmpresaAtual, numero});
        AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, achou ? numero : 0});
        AtualizarBotoes();
        LiberarDigitacao({grade}, editando());
        return achou;
    }
    bool Grava() override { return GravarDocumento(); }

    ::Query SQL_ITEM;
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM;
    DataSource *DSITEM = nullptr;
    GradeEditavel *grade = nullptr;

protected:
    void FormShow() override { MostrarDocumento(0); }
    std::vector<ClientDataSet *> LinhasDoDocumento() override { return {&ITEM}; }
    bool IncluirLinha(GradeEditavel &) override
    {
        if (!editando())
            return false;
        NovaLinha(ITEM, ProximaLinha(ITEM));
        ITEM.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(0);
        return true;
    }
    void FocarEdicao() override { LiberarDigitacao({grade}, true); }
    void AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo) override
    {
        if (!inserindo)
            LerSobTrava(c, dados, "UPDATE COMPRA SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND COMPRA = :NUMERO",
                        "SELECT SITUACAO FROM COMPRA WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA", {"SITUACAO"});
        GravarLinhas(ITEM);
    }
};

class DocumentFormTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        exec(QStringLiteral("INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, "
                            "TRANSPORTADOR, COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
                            "VALUES (1, 700, 1, 'N', '2026-12-01', 20, 1, 1, 1, 'JOAO', 'CAIXA01', '2026-12-01', "
                            "'10:00:00')"));
        for (int item : {1, 2})
            exec(QStringLiteral("INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT, VALOR_UNIT) "
                                "VALUES (1, 700, %1, %2, 1, 10)")
                     .arg(item)
                     .arg(100 + item));
    }
};

} // namespace registros_de_teste

TEST_F(DocumentFormTest, TheNumberOpensTheDocumentAndTheGridKeysKeepTheirRules)
{
    TDocumentoTeste f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNumero"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlUltimo"))->text(), QStringLiteral("700"));
        d.type(QStringLiteral("dbNumero"), QStringLiteral("700"));
        d.key(QStringLiteral("dbNumero"), Qt::Key_Return);
        ASSERT_EQ(f.NumeroDocumento(), 700);
        ASSERT_EQ(f.ITEM.RecordCount(), 2);
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.editando());

        // Enter moves one column to the right, and from the last back to the code
        d.focus(QStringLiteral("dbgITEM"));
        f.grade->focarCampo(QStringLiteral("QUANT"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.grade->campoAtual(), QStringLiteral("VALOR_UNIT"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.grade->campoAtual(), QStringLiteral("PRODUTO"));
        // Insert adds a line with the next number, on its code
        d.focus(QStringLiteral("dbgITEM"));
        d.key(Qt::Key_Insert);
        ASSERT_EQ(f.ITEM.State(), DataSetState::Insert);
        EXPECT_EQ(f.ITEM.FieldByName(QStringLiteral("ITEM")).AsInteger(), 3);
        EXPECT_EQ(f.ITEM.FieldByName(QStringLiteral("COMPRA")).AsInteger(), 700);
        EXPECT_EQ(f.grade->campoAtual(), QStringLiteral("PRODUTO"));
        // Down keeps the line typed; past the last line it adds none
        d.key(Qt::Key_Down);
        EXPECT_EQ(f.ITEM.State(), DataSetState::Browse);
        EXPECT_EQ(f.ITEM.RecordCount(), 3);
        d.key(Qt::Key_Down);
        EXPECT_EQ(f.ITEM.RecordCount(), 3);
        // Esc leaves the grid for the number box
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNumero"));
    });
}

TEST_F(DocumentFormTest, ADocumentWhoseStateAnotherWorkstationChangedIsNotSavedOver)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TDocumentoTeste f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.AbrirDocumento(700));
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.editando());
        // meanwhile another workstation approves it
        ::Query q(&outra);
        q.setSQL(QStringLiteral("UPDATE COMPRA SET SITUACAO = 'S' WHERE EMPRESA = 1 AND COMPRA = 700"));
        q.ExecSQL();
        f.Dados().FieldByName(QStringLiteral("FORNECEDOR")).setAsInteger(21);
        EXPECT_FALSE(f.Grava());
        EXPECT_TRUE(f.editando());
    });
    ASSERT_FALSE(Dialogs::shown().empty());
    EXPECT_TRUE(Dialogs::shown().back().text.contains(QStringLiteral("outro usuário")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORNECEDOR || SITUACAO FROM COMPRA WHERE COMPRA = 700")).toString(),
              QStringLiteral("20S"));
}
