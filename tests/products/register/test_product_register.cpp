// The product register beyond the common register pattern: the stock
// movement inside the caller's transaction, the product generator that is
// only ever raised, a code look-up that asks before dropping unsaved
// changes, and a new product checked in order, priced on Enter and saved.
#include "tests/registers/register_fixture.h"

#include "products/product_register.h"
#include "products/stock_update.h"

#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/access/user_forms.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// Shared ground for the register tests. Products are written straight to the tables by produto(),
// the form is driven through FormDriver, and results are read back by SQL, so a check does not
// depend on what the form itself displays.
class ProductRegister : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, because exec() works on the database it prepares. The code 1
        // given to each row here is the one produto() puts in its MARCA-side columns MEDIDA,
        // GRUPO, SUBGRUPO and SETOR, and the one the new product test relies on being found where
        // 9 is not.
        RegisterFormsTest::SetUp();
        for (const char *sql : {"INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')",
                                "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')"})
            exec(QString::fromLatin1(sql));
    }
    // Inserts the row by SQL, past the form's checks and without drawing from GEN_PRODUTO, so a
    // test can place any code in any company. The genre 85 agrees with the first two digits of the
    // NCM. Both texts are pasted into the statement as they are: descricao must hold no
    // apostrophe, and estoque must be a valid SQL number, with a dot for decimals.
    void produto(int empresa, int codigo, const char *descricao, const char *estoque = "0")
    {
        // The two texts go in through one arg call, which fills %3 and %4 in a single pass, so a
        // percent mark inside the description is not taken for a place to fill.
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, "
                            "MARCA, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, CODIGO_NCM) VALUES "
                            "(%1, %2, '%3', 85, 1, 4, 1, 1, 1, '1 X 1', 1, 1, %4, '85044010')")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(QString::fromLatin1(descricao), QString::fromLatin1(estoque)));
    }
    // Reads the stock back from the row. The cast gives a floating value whatever numeric type the
    // column has, which is why callers compare with EXPECT_DOUBLE_EQ. It has to see uncommitted
    // changes too, since the transaction test calls it before Commit or Rollback.
    double estoque(int empresa, int codigo)
    {
        return scalar(QStringLiteral("SELECT CAST(ESTOQUE AS DOUBLE PRECISION) FROM PRODUTO WHERE EMPRESA = %1 AND PRODUTO = %2").arg(empresa).arg(codigo))
            .toDouble();
    }
    // A step of 0 returns the generator's present value without advancing it, so looking does not
    // disturb the codes being tested.
    long long gerador() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, 0) FROM RDB$DATABASE")).toLongLong(); }
    // Replaces the content of a field: Ctrl+A selects the old text, so that typing overwrites it
    // instead of adding to it. The focus stays in the field, and a key sent next, such as Enter,
    // acts on it.
    static void retipar(FormDriver &d, const QString &controle, const QString &t)
    {
        d.focus(controle);
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(t);
    }
    // Joins the texts of the dialogs shown. An equality check against one message therefore also
    // proves that no second dialog came up, and with no dialog the result is empty.
    static QString juntos() { return Dialogs::shownTexts().join(QStringLiteral("|")); }
};

// The figures are 5 + 3 - 10 = -2. The returned value is the number of products changed: 1 for a
// known product, 0 for a direction other than E or S and 0 for a code that does not exist, neither
// of which disturbs the open transaction.
TEST_F(ProductRegister, StockMovesWithTheCallersTransaction)
{
    produto(1, 7, "PARAFUSO", "5");
    produto(2, 7, "PARAFUSO OUTRA EMPRESA", "5");
    const Decimal tres(3), dez(10);
    // The rolled back round must come first: it leaves the stock at 5, which the committed round
    // needs as its starting point. Reversed, the second round would start from -2.
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "committed" : "rolled back");
        dm.CONEXAO.StartTransaction();
        EXPECT_EQ(AtualizarEstoque(dm.CONEXAO, 1, QStringLiteral("E"), 7, tres, 0), 1);
        EXPECT_EQ(AtualizarEstoque(dm.CONEXAO, 1, QStringLiteral("S"), 7, dez, 55), 1);
        EXPECT_EQ(AtualizarEstoque(dm.CONEXAO, 1, QStringLiteral("X"), 7, dez, 0), 0);
        EXPECT_EQ(AtualizarEstoque(dm.CONEXAO, 1, QStringLiteral("S"), 999, dez, 0), 0);
        EXPECT_DOUBLE_EQ(estoque(1, 7), -2.0); // seen inside, no lower bound
        if (confirma)
            dm.CONEXAO.Commit();
        else
            dm.CONEXAO.Rollback();
        // The 5 after a rollback shows that AtualizarEstoque does not commit on its own; the
        // decision stays with whoever started the transaction.
        EXPECT_DOUBLE_EQ(estoque(1, 7), confirma ? -2.0 : 5.0);
        EXPECT_DOUBLE_EQ(estoque(2, 7), 5.0); // another company's product is never touched
    }
    // a product whose stock was never set starts from zero
    exec(QStringLiteral("UPDATE PRODUTO SET ESTOQUE = NULL WHERE EMPRESA = 1 AND PRODUTO = 7"));
    // This goes through the form's own method, with the form not shown and no transaction started
    // by the test. The quantity is read from text with a decimal comma, so NULL plus 1,5 has to
    // come back as 1.5.
    TCADProduto f;
    f.AtualizarEstoque(1, QStringLiteral("E"), 7, Decimal::fromString(QStringLiteral("1,5")), 0);
    EXPECT_DOUBLE_EQ(estoque(1, 7), 1.5);
}

// MovimentoEstoque gathers the lines of a document and writes them only in aplicar(), one update
// for each product. Updating in code order means that two moves sharing products reach the rows in
// the same sequence, so neither holds a row the other needs while waiting for it.
TEST_F(ProductRegister, DocumentsStockMoveUpdatesEachProductOnceInCodeOrder)
{
    // The codes are created, and later first added to the move, in the order 9, 3, 5. The expected
    // 3, 5, 9 can then come only from sorting, not from the order of insertion or of the items.
    for (int codigo : {9, 3, 5})
        produto(1, codigo, "PECA", "100");
    // every update of a product row, in the order it came
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE TABLE TESTE_UPDATES (N INTEGER NOT NULL, PRODUTO INTEGER)"));
    // The sequence numbers each firing of the trigger, so ORDER BY N gives the true order of the
    // updates. A product updated twice would leave two rows and show up in the list.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE SEQUENCE GEN_TESTE_UPDATES"));
    dm.CONEXAO.ExecuteDirect(
        QStringLiteral("CREATE TRIGGER TESTE_PRODUTO_UPDATES FOR PRODUTO AFTER UPDATE AS BEGIN "
                       "INSERT INTO TESTE_UPDATES VALUES (NEXT VALUE FOR GEN_TESTE_UPDATES, NEW.PRODUTO); END"));
    // A fixed date keeps the stamp independent of the day the test runs.
    const QDate hoje(2026, 12, 2);
    MovimentoEstoque saida(dm.CONEXAO, 1, QStringLiteral("S"));
    // an order's items in their own order, a product twice, a raw material
    saida.adicionar(9, Decimal(2));
    // The stamp is separate from the quantity to move: adicionar() changes the stock,
    // carimbarVenda() records the last sale. Product 9 ends at 100 - 2 - 4 = 94, so the stamped
    // quantities are not taken off a second time.
    saida.carimbarVenda(9, 55, Decimal(2), hoje);
    saida.adicionar(3, Decimal(1));
    saida.carimbarVenda(3, 55, Decimal(1), hoje);
    saida.adicionar(9, Decimal(4));
    saida.carimbarVenda(9, 55, Decimal(4), hoje);
    saida.adicionar(5, Decimal(7)); // a raw material: no sale stamps
    // Four lines were added but the answer is 3, because it counts products and the two lines of
    // product 9 are merged.
    EXPECT_EQ(saida.aplicar(), 3);

    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT PRODUTO FROM TESTE_UPDATES ORDER BY N"));
    q.Open();
    QStringList ordem;
    for (const Row &r : q.rows())
        ordem << r[0].toString();
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("9")}));
    EXPECT_DOUBLE_EQ(estoque(1, 9), 94.0);
    EXPECT_DOUBLE_EQ(estoque(1, 3), 99.0);
    EXPECT_DOUBLE_EQ(estoque(1, 5), 93.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTIMA_VENDA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 9")).toInt(), 55);
    // The quantity stamped is the sum for the order, 2 + 4 = 6, not the 4 of the last line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(ULTIMA_VENDA_QTDD AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND "
                                    "PRODUTO = 9"))
                  .toInt(),
              6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTIMA_VENDA_DATA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 3")).toDate(),
              hoje);
    // Product 5 had its stock lowered to 93 but was given no stamp, so its last sale must stay
    // NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ULTIMA_VENDA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 5")).isNull());
    // the move is spent: applying again writes nothing
    EXPECT_EQ(saida.aplicar(), 0);
    EXPECT_DOUBLE_EQ(estoque(1, 9), 94.0);
}

TEST_F(ProductRegister, GeneratorIsRaisedToTheHighestCodeAndNeverMovedBack)
{
    // The highest code overall, 40, belongs to another company, while the working company stops at
    // 10. This tells apart the two figures the form works out: the generator serves all companies,
    // the label only its own.
    produto(2, 40, "DE OUTRA EMPRESA");
    produto(1, 10, "DA EMPRESA");
    // behind the highest code of all companies: raised to it
    {
        // The inner block destroys this form before the generator is changed, so the second part
        // starts with a newly opened one.
        TCADProduto f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(gerador(), 40);
            EXPECT_EQ(f.lblUltimo->text(), QStringLiteral("10")); // the working company's highest
            d.key(Qt::Key_Escape);
        });
    }
    // ahead (codes drawn by workstations not yet saved): left where it is
    exec(QStringLiteral("SET GENERATOR GEN_PRODUTO TO 500"));
    TCADProduto f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(gerador(), 500);
        // F2 starts a new product and F5 saves it. The code is drawn from the generator, so the
        // product gets 500 + 1 = 501.
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("NOVO"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << juntos().toStdString();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PRODUTO")).AsInteger(), 501);

        // a typed code that is not found becomes the new product's code
        Dialogs::script({Dialogs::Yes});
        // The form is back in browse state here, so the look-up has no unsaved changes to ask
        // about and the single question is whether to create the product.
        retipar(d, QStringLiteral("dbCodigo"), QStringLiteral("77"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(juntos(), Dialogs::lineBreaks(QStringLiteral("Atenção: Produto não encontrado !\rDeseja Cadastrar Agora ?")));
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("DIGITADO"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << juntos().toStdString();
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 77")).toString(),
              QStringLiteral("DIGITADO"));
    // Still 501: the product typed as 77 used its own code and drew none from the generator.
    EXPECT_EQ(gerador(), 501);
}

TEST_F(ProductRegister, LookingACodeUpAsksBeforeDroppingUnsavedChanges)
{
    produto(1, 10, "MARTELO");
    produto(1, 20, "SERROTE");
    // The form opens on the product held in this global, so it has to be set before the form is
    // shown. The look-up writes it back, as the check for 20 further on shows.
    ProdutoSelecionado = 10;
    TCADProduto f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_EQ(f.Dados().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("MARTELO"));
        d.key(Qt::Key_F3);
        retipar(d, QStringLiteral("dbDescricao"), QStringLiteral("MARTELO GRANDE"));
        // Enter and F1 both lead away from the product being edited, so both must ask. The second
        // pass can start from the same edit because the refusal in the first left it untouched.
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_F1}) {
            // refused: the edit and what was typed stay
            Dialogs::script({Dialogs::No});
            retipar(d, QStringLiteral("dbCodigo"), QStringLiteral("20"));
            d.key(k);
            // Exactly one dialog in each pass; this counts on script() starting the list of shown
            // dialogs afresh.
            ASSERT_EQ(Dialogs::shown().size(), 1);
            EXPECT_EQ(Dialogs::shown().front().kind, Dialogs::Kind::Confirmation);
            EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
            EXPECT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("MARTELO GRANDE"));
        }
        // agreed: the changes go and the typed product is shown
        Dialogs::script({Dialogs::Yes});
        retipar(d, QStringLiteral("dbCodigo"), QStringLiteral("20"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("SERROTE"));
        EXPECT_EQ(ProdutoSelecionado, 20);
        // an alter with nothing changed has nothing to lose: no question
        d.key(Qt::Key_F3);
        // No answer is prepared, since none should be needed. The product is in edit state but
        // unmodified, so the question depends on actual changes and not on the state alone.
        Dialogs::script({});
        retipar(d, QStringLiteral("dbCodigo"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shown().isEmpty()) << juntos().toStdString();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("MARTELO"));
    });
    // The new description was only ever in the form: after the agreed discard, the table still
    // holds the old one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE PRODUTO = 10")).toString(), QStringLiteral("MARTELO"));
}

TEST_F(ProductRegister, NewProductIsCheckedInOrderPricedOnEnterAndSaved)
{
    TCADProduto f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbFornecedor"));
        ClientDataSet &ds = f.Dados();
        // Tries to save and expects one refusal. Because the whole text of the dialogs is
        // compared, the checks must stop at the first failure. The record stays in insert state,
        // so the caller can correct one value and meet the next check. A null foco leaves the
        // focus unchecked.
        auto refusa = [&](const QString &texto, const char *foco) {
            Dialogs::script({});
            d.key(Qt::Key_F5);
            EXPECT_EQ(juntos(), Dialogs::lineBreaks(texto));
            EXPECT_EQ(ds.State(), DataSetState::Insert);
            if (foco) {
                EXPECT_EQ(d.focusedName(), QString::fromLatin1(foco));
            }
        };
        refusa(QStringLiteral("Informe a descrição !"), "dbDescricao");
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("alicate"));
        // Measure and group are both made wrong at once, so that the first message shows which is
        // checked first. The values go directly into the dataset, without passing through the
        // controls.
        ds.FieldByName(QStringLiteral("MEDIDA")).setAsInteger(9);
        ds.FieldByName(QStringLiteral("GRUPO")).setAsInteger(9);
        refusa(QStringLiteral("Medida não localizada !"), "dbMedida");
        ds.FieldByName(QStringLiteral("MEDIDA")).setAsInteger(1);
        refusa(QStringLiteral("Grupo não localizado !"), "dbGrupo");
        ds.FieldByName(QStringLiteral("GRUPO")).setAsInteger(1);
        ds.FieldByName(QStringLiteral("GRUPO_TRIBUTACAO")).setAsInteger(0);
        refusa(QStringLiteral("Informe o Grupo de Tributação !!!"), "dbGrupoTributacao");
        // The field at fault is on another tab, so the refusal has to bring that tab forward for
        // the focus to be of use.
        EXPECT_EQ(f.PageControl->tabText(f.PageControl->currentIndex()), QStringLiteral("Tributação"));
        retipar(d, QStringLiteral("dbGrupoTributacao"), QStringLiteral("1"));
        // the column takes no more than 8 characters; fewer are refused
        for (const char *ncm : {"8504401", "  "}) {
            retipar(d, QStringLiteral("dbCodigoNCM"), QString::fromLatin1(ncm));
            refusa(QStringLiteral("O Tamanho do código NCM esta errado !!!\rDeve possuir 8 caracteres !!!"), nullptr);
        }
        // Enter on an empty NCM leaves the genre as it was
        d.focus(QStringLiteral("dbCodigoNCM"));
        // The field still holds the two blanks from the last refusal. They give no genre, and the
        // 85 already in the record is kept instead of being cleared.
        d.key(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("GENERO")).AsInteger(), 85);
        // Enter on the NCM gives the genre
        retipar(d, QStringLiteral("dbCodigoNCM"), QStringLiteral("39174000"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("GENERO")).AsInteger(), 39);
        // A cost without a purchase price is the next refusal. The 4 does not last: Enter on the
        // purchase price below sets the cost to 10.
        retipar(d, QStringLiteral("dbPrecoCusto"), QStringLiteral("4"));
        refusa(QStringLiteral("JOAO SILVA,Você informou o preço de custo mais não informou o preço de compra !"),
               "dbPrecoCompra");
        // Enter on the purchase price, then on the sale price
        retipar(d, QStringLiteral("dbPrecoCompra"), QStringLiteral("10,00"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("PRECO_CUSTO")).AsDecimal(), Decimal(10));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("MARGEM_LUCRO")).AsDecimal(), Decimal(100));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("PRECO_VENDA")).AsDecimal(), Decimal(20));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("COMISSAO_VENDA")).AsDecimal(), Decimal(2));
        // The margin is worked back from the cost: (15 - 10) / 10 * 100 = 50. The cost itself is
        // not changed.
        retipar(d, QStringLiteral("dbPrecoVendaPrecos"), QStringLiteral("15"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("MARGEM_LUCRO")).AsDecimal(), Decimal(50));
        // The 99 does not survive either: once the product is saved, the consumer price reads
        // 15,00, the same as the sale price.
        retipar(d, QStringLiteral("dbPrecoConsumidor"), QStringLiteral("99"));
        // the product's own IBS/CBS class is one of the official table, in
        // force and allowed on the NF-e or the NFC-e
        const std::pair<const char *, const char *> classes[] = {
            {"999999", "Classificação IBS/CBS do produto: a classificação tributária 999999 não existe na tabela oficial."},
            {"220001", "Classificação IBS/CBS do produto: a classificação tributária 220001 deixou de vigorar em "
                       "01/01/2026."},
            {"000002", "Classificação IBS/CBS do produto: a classificação tributária 000002 não é permitida na NF-e "
                       "nem na NFC-e."},
        };
        // Each class is refused by the same save that checks the fields before it, so everything
        // entered so far must already be valid for these messages to be reached.
        for (const auto &[classe, texto] : classes) {
            retipar(d, QStringLiteral("dbCClassTrib"), QString::fromLatin1(classe));
            refusa(QString::fromUtf8(texto), "dbCClassTrib");
            EXPECT_EQ(f.PageControl->tabText(f.PageControl->currentIndex()), QStringLiteral("Tributação")) << classe;
        }
        retipar(d, QStringLiteral("dbCClassTrib"), QStringLiteral("000001"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(ds.State(), DataSetState::Browse) << juntos().toStdString();
        // the prices as saved, with their cents (the columns hold six places)
        for (const auto &[controle, texto] : {std::pair{"dbPrecoCompra", "10,00"}, std::pair{"dbPrecoCusto", "10,00"},
                                              std::pair{"dbPrecoVenda", "15,00"}, std::pair{"dbPrecoConsumidor", "15,00"}})
            EXPECT_EQ(d.find<QLineEdit>(QString::fromLatin1(controle))->text(), QString::fromLatin1(texto)) << controle;

        // the listing: the working company's active products of the price table
        produto(2, 90, "DE OUTRA EMPRESA");
        // These rows are written behind the open form. They have to be left out of the listing for
        // the right reason, the company for 90 and ATIVO for 91, which the total of 1 confirms.
        produto(1, 91, "INATIVO");
        exec(QStringLiteral("UPDATE PRODUTO SET ATIVO = 'N' WHERE PRODUTO = 91"));
        d.key(Qt::Key_F8);
        // The form keeps the last listing it produced, so the test can read the lines of the page
        // without a printer. The pointer is null if no listing was made, hence the assertion
        // before the page is used.
        const ReportDocument *doc = f.UltimaListagem();
        ASSERT_NE(doc, nullptr);
        const ReportPage &p = doc->pages.at(0);
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTAGEM DE PRODUTOS")));
        // The listing pads the code with zeros to six digits, so 502 would be printed as 000502.
        const QString codigo = QStringLiteral("%1").arg(ds.FieldByName(QStringLiteral("PRODUTO")).AsInteger(), 6, 10, QLatin1Char('0'));
        EXPECT_TRUE(p.text(7).startsWith(codigo + QStringLiteral("    ALICATE....."))) << p.text(7).toStdString();
        EXPECT_TRUE(p.text(7).endsWith(QStringLiteral("10,00     15,00"))) << p.text(7).toStdString();
        EXPECT_EQ(p.text(9), QStringLiteral("TOTAL DE REGISTROS : 1"));
    });
    // Joining the columns checks the saved row in one comparison, and a NULL in any of them would
    // make the whole text NULL and fail it. The casts cut the six decimal places to cents. The
    // description typed in small letters is stored in capitals, and SS is TABELA followed by
    // ATIVO.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(DESCRICAO) || '|' || GENERO || '|' || CAST(PRECO_VENDA AS NUMERIC(9,2)) || '|' || "
                                    "CAST(PRECO_CONSUMIDOR AS NUMERIC(9,2)) || '|' || EMBALAGEM || '|' || TABELA || ATIVO || "
                                    "'|' || USUARIO FROM PRODUTO WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("ALICATE|39|15.00|15.00|1 X 1|SS|Joao Silva"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CCLASSTRIB FROM PRODUTO WHERE EMPRESA = 1")).toString(), QStringLiteral("000001"));
}

// ArquivoFoto is static and needs only a folder and a code, so this test uses neither the database
// nor a form. The files are created from the least to the most preferred, and each new one must
// win over those already there; with none at all the answer is empty.
TEST(ProductPhoto, SixDigitNameFirstThenBareCodeThenDefaultAndNeverOutsideTheFolder)
{
    QTemporaryDir raiz;
    // The photo folder is placed one level down so that the temporary folder has room for a file
    // outside it, the target of the link below.
    QDir(raiz.path()).mkpath(QStringLiteral("fotos"));
    const QString pasta = raiz.filePath(QStringLiteral("fotos"));
    // Creates an empty file, which is enough because the choice is made by name and not by
    // content.
    auto cria = [](const QString &arquivo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(TCADProduto::ArquivoFoto(pasta, 42), QString());
    cria(pasta + QStringLiteral("/foto.jpg"));
    EXPECT_TRUE(TCADProduto::ArquivoFoto(pasta, 42).endsWith(QStringLiteral("/foto.jpg")));
    cria(pasta + QStringLiteral("/42.jpg"));
    EXPECT_TRUE(TCADProduto::ArquivoFoto(pasta, 42).endsWith(QStringLiteral("/42.jpg")));
    cria(pasta + QStringLiteral("/000042.jpg"));
    EXPECT_TRUE(TCADProduto::ArquivoFoto(pasta, 42).endsWith(QStringLiteral("/000042.jpg")));
    // a link in the folder that leads out of it is not followed
    cria(raiz.filePath(QStringLiteral("fora.jpg")));
    // Code 43 has no photo of its own, only this link under its six digit name. The link would
    // come first if it were followed; since it is not, the search goes on to the default photo.
    ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("fora.jpg")), pasta + QStringLiteral("/000043.jpg")));
    EXPECT_TRUE(TCADProduto::ArquivoFoto(pasta, 43).endsWith(QStringLiteral("/foto.jpg")));
}

TEST_F(ProductRegister, RightsComeFromTheProductItemWhoeverOpenedIt)
{
    produto(1, 10, "MARTELO");
    TDMUsuario usuarios;
    // The global points at an object local to this test, so it is cleared again before the test
    // ends.
    DMUsuario = &usuarios;
    InstalarDireitosDoMenu();
    exec(QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER, LIBERAR_PEDIDO) "
                        "VALUES (1, 9, 'S', 'MARIA', 'x', CURRENT_DATE, 'N', 'N')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (5, 'MNUPRODUTOS', 'PRODUTOS')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (6, 'MNUCOMPRAS', 'COMPRAS')"));
    // The product item allows altering but neither including nor deleting, while the purchase item
    // allows all three. The buttons therefore show whose row was used: -A- for products, NAE for
    // purchases.
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (9, 5, 'S', 'N', 'S', 'N', 'N')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (9, 6, 'S', 'S', 'S', 'S', 'N')"));
    DefinirUsuarioConectado(9, QStringLiteral("MARIA"), QStringLiteral("N"));
    // opened from a purchase, whose item's row is the current one
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUCOMPRAS")));
    ProdutoSelecionado = 10;
    TCADProduto f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Spells the state of actions 2, 3 and 4 as three letters, with a dash for a disabled one,
        // so a failure shows at once which right is wrong.
        auto ligadas = [&] {
            return QString::fromLatin1("%1%2%3")
                .arg(f.acao(2)->isEnabled() ? 'N' : '-')
                .arg(f.acao(3)->isEnabled() ? 'A' : '-')
                .arg(f.acao(4)->isEnabled() ? 'E' : '-');
        };
        EXPECT_EQ(ligadas(), QStringLiteral("-A-"));
        // a search opened from the register moves the current row: the
        // register keeps its own
        AcessoMenu(QStringLiteral("MNUCOMPRAS"));
        // The buttons are worked out again after the current row has moved to purchases; rights
        // read from that row now would turn -A- into NAE.
        f.AtualizarBotoes();
        EXPECT_EQ(ligadas(), QStringLiteral("-A-"));
        d.key(Qt::Key_Escape);
    });
    // Takes away the source of rights and the user module, both global, so that they do not reach
    // into later tests.
    setFonteDireitos(nullptr);
    DMUsuario = nullptr;
}

} // namespace
