// A clerk's first day on a database the first run made and nothing else,
// driven by keys only: a customer and a product registered (the sale's and
// the purchase's transactions and tax sets are the first run's); an order
// typed, closed, approved and invoiced, its NF-e sent to the fake authority
// on loopback and authorised, a bank's slip setup registered and the
// instalment's slip printed, the instalment settled; a supplier
// registered, a purchase order typed, closed and approved, and the
// supplier's invoice typed from it and approved, the purchase counted once.
// Each name beside a code is read while the code is typed, and each step's
// rows are read back from the database before the next one. Every form opens
// as the clerk opens it, from the program's main window: its entry of the
// bar by Alt and the letters of the entries' captions, SPED Fiscal by its
// tile and Enter, the customer and product registers by their entries'
// searches, every other form by a key of the form it is reached from.
#include "tests/registers/register_fixture.h"
#include "tests/app/program_forms_fixture.h"
#include "tests/support/fake_authority_fixture.h"
#include "tests/support/main_module_db.h"
#include "tests/support/test_settings.h"

#include "edocs/nfce/nfce_form.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/transmission.h"
#include "core/report/report_output.h"

#include "customers/customer_register.h"
#include "products/product_register.h"
#include "purchases/inbound/inbound_invoice_form.h"
#include "purchases/orders/purchase_order_form.h"
#include "purchases/partners/supplier_register.h"
#include "purchases/purchases_registration.h"
#include "receivables/receivables_registration.h"
#include "receivables/settlement_form.h"
#include "receivables/title_form.h"
#include "banking/banking_registration.h"
#include "banking/setup/slip_setup_forms.h"
#include "banking/slipkit/slip_title.h"
#include "registers/company_register.h"
#include "registers/fiscal_transaction_forms.h"
#include "production/batches/batch_forms.h"
#include "production/batches/producao_data_module.h"
#include "production/data/grafica_data_module.h"
#include "production/orders/production_order_form.h"
#include "core/forms/edit_grid.h"
#include "sales/order_form.h"
#include "services/orders/intake_form.h"
#include "services/orders/service_order_form.h"
#include "sales/order_item_grid.h"

#include "accounting/accountant_forms.h"
#include "accounting/journal_entry_form.h"
#include "accounting/books/books_forms.h"
#include "taxbooks/period/period_dialog.h"
#include "taxbooks/spedform/sped_fiscal_form.h"
#include "taxbooks/taxbooks_registration.h"
#include "core/config/deployment.h"
#include "core/kernel/working_context.h"

#include "core/kernel/calc_fields.h"
#include "core/kernel/query_helpers.h"
#include "core/refdata/first_run.h"
#include "core/refdata/reference_loader.h"

#include <functional>

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QKeySequence>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace referencias;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PrimeiroDia : public ComAutoridadeFalsa<RegisterFormsTest>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa::SetUp();
        if (HasFatalFailure())
            return;
        RegistrarFormulariosReceber();
        RegistrarFormulariosBanco();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        // what erp-setup does for a company of Cascavel (PR), and no more
        CarregadorReferencias(dm.CONEXAO).Municipios();
        CarregadorReferencias(dm.CONEXAO).Estados();
        const std::optional<Municipio> cascavel = ProcurarMunicipio(dm.CONEXAO, QStringLiteral("Cascavel/PR"));
        ASSERT_TRUE(cascavel);
        PrepararBancoNovo(dm.CONEXAO, EmpresaInicial{QStringLiteral("Mercado Modelo Ltda"),
                                                     QStringLiteral("11222333000181"), *cascavel});
        cidade = scalar(QStringLiteral("SELECT CIDADE FROM EMPRESA WHERE EMPRESA = 1")).toInt();
        ASSERT_GT(cidade, 0);
    }
    void TearDown() override
    {
        menu_.reset();
        DefinirPortaFormulario(nullptr);
        DefinirMemoriaFormulario(nullptr);
        setFonteDireitosFormulario(nullptr);
        DMUsuario = nullptr;
        usuarios_.reset();
        TfrmSPEDNFe::DefinirAjustesComponente({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        LiberarDMProducao();
        LiberarDMGrafica();
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
        instalacao_.reset();
    }
    // an installation folder of the test's own, for a setting it seals
    std::unique_ptr<InstalacaoDoTeste> instalacao_;
    std::unique_ptr<TDMUsuario> usuarios_;
    std::unique_ptr<TMenu> menu_;

    // the program's main window, made with the whole program's forms the
    // first time a step opens a form through it
    TMenu &janela()
    {
        if (!menu_) {
            RegistrarFormulariosDoPrograma();
            usuarios_ = std::make_unique<TDMUsuario>(&dm.CONEXAO);
            DMUsuario = usuarios_.get();
            menu_ = std::make_unique<TMenu>();
            menu_->IniciarAoMostrar = false;
            menu_->Encerrar = [] {};
            menu_->show();
        }
        menu_->activateWindow();
        QApplication::processEvents();
        return *menu_;
    }
    // `corpo` in the form that `abrir` opens modally; a failure when none opens
    void noFormulario(const QString &caminho, const std::function<bool()> &abrir, const FormDriver::Steps &corpo)
    {
        bool abriu = false;
        FormDriver::onNextModal([&](FormDriver &d) {
            abriu = true;
            corpo(d);
        });
        const bool chegou = abrir();
        while (QWidget *p = QApplication::activePopupWidget())
            p->close();
        if (!abriu) {
            if (chegou)
                ADD_FAILURE() << caminho.toStdString() << " não abriu formulário: " << vistos().toStdString();
            // the steps no form took, given to a notice so that no later form takes them
            Dialogs::script({});
            while (FormDriver::pendingModals() > 0)
                AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        }
    }
    // The form of an entry of the main window's bar, reached as a clerk
    // reaches it: the entries named by their captions (without the "&"),
    // Alt and the bar's letter, then in each open menu the letter of the
    // entry's caption; where entries of one menu share the letter, the
    // letter again until the entry is the current one, and Enter runs it.
    // `corpo` runs in the form the entry opens.
    void pelaBarra(const QStringList &caminho, const FormDriver::Steps &corpo)
    {
        TMenu &m = janela();
        const QString nome = caminho.join(QStringLiteral(" > "));
        const auto legenda = [](const QAction *a) { return a->text().remove(QLatin1Char('&')).simplified(); };
        struct Passo {
            QAction *acao;
            Qt::Key tecla;
            bool repetida;
        };
        QList<Passo> passos;
        QList<QAction *> nivel = m.MenuP->actions();
        for (const QString &c : caminho) {
            QAction *achada = nullptr;
            for (QAction *a : std::as_const(nivel))
                if (!a->isSeparator() && legenda(a) == c.simplified())
                    achada = a;
            if (!achada) {
                ADD_FAILURE() << nome.toStdString() << ": sem a entrada \"" << c.toStdString() << "\"";
                return;
            }
            if (!achada->isVisible() || !achada->isEnabled()) {
                ADD_FAILURE() << nome.toStdString() << ": a entrada \"" << c.toStdString() << "\" está oculta ou desabilitada";
                return;
            }
            const QKeySequence s = QKeySequence::mnemonic(achada->text());
            if (s.isEmpty()) {
                ADD_FAILURE() << nome.toStdString() << ": \"" << c.toStdString() << "\" sem letra de acesso";
                return;
            }
            const Qt::Key tecla = s[0].key();
            int mesmaLetra = 0;
            for (const QAction *a : std::as_const(nivel))
                if (a->isVisible() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == s)
                    ++mesmaLetra;
            if (passos.isEmpty() && mesmaLetra > 1) {
                ADD_FAILURE() << nome.toStdString() << ": a letra de \"" << c.toStdString() << "\" é de duas entradas da barra";
                return;
            }
            passos << Passo{achada, tecla, mesmaLetra > 1};
            nivel = achada->menu() ? achada->menu()->actions() : QList<QAction *>{};
        }
        if (passos.isEmpty() || passos.last().acao->menu()) {
            ADD_FAILURE() << nome.toStdString() << ": o caminho não termina numa entrada que abre um formulário";
            return;
        }
        noFormulario(nome, [&] {
            QTest::keyClick(m.MenuP, passos.first().tecla, Qt::AltModifier);
            for (qsizetype k = 1; k < passos.size(); ++k) {
                QMenu *aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!aberto || aberto != passos[k - 1].acao->menu()) {
                    ADD_FAILURE() << nome.toStdString() << ": o menu de \"" << caminho[k - 1].toStdString() << "\" não abriu";
                    return false;
                }
                if (!passos[k].repetida) {
                    QTest::keyClick(aberto, passos[k].tecla);
                    continue;
                }
                for (int i = 0; i < aberto->actions().size() && aberto->activeAction() != passos[k].acao; ++i)
                    QTest::keyClick(aberto, passos[k].tecla);
                if (aberto->activeAction() != passos[k].acao) {
                    ADD_FAILURE() << nome.toStdString() << ": a letra não chega a \"" << caminho[k].toStdString() << "\"";
                    return false;
                }
                QTest::keyClick(aberto, Qt::Key_Return);
            }
            return true;
        }, corpo);
    }
    // the form of a tile of the main window, the tile focused and run by Enter
    void peloTile(const char *tile, const FormDriver::Steps &corpo)
    {
        TMenu &m = janela();
        QToolButton *b = m.tile(QString::fromLatin1(tile));
        if (!b || !b->isVisible() || !b->isEnabled()) {
            ADD_FAILURE() << "sem o tile " << tile << " na janela principal";
            return;
        }
        noFormulario(QString::fromLatin1(tile), [&] {
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
            return true;
        }, corpo);
    }
    QString linha(const QString &sql) { return dbvalue::toString(scalar(sql)).trimmed(); }
    static QString vistos() { return Dialogs::shownTexts().join(QStringLiteral(" | ")); }
    static QString rotulo(FormDriver &d, const char *nome)
    {
        QWidget *w = d.widget(QString::fromLatin1(nome));
        if (!w)
            return QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text().trimmed();
        return w->property("text").toString().trimmed();
    }
    // clears a code field by keys and types the code, reading the name beside
    // it before (empty) and after (the name) the code is typed
    static void codigo(FormDriver &d, const char *campo, const char *painel, const QString &valor, const QString &nome)
    {
        SCOPED_TRACE(campo);
        auto *edit = d.find<QLineEdit>(QString::fromLatin1(campo));
        ASSERT_NE(edit, nullptr);
        d.focus(QString::fromLatin1(campo));
        d.key(Qt::Key_End);
        while (!edit->text().isEmpty())
            d.key(Qt::Key_Backspace);
        EXPECT_FALSE(rotulo(d, painel).toUpper().contains(nome));
        d.type(valor);
        EXPECT_TRUE(rotulo(d, painel).toUpper().startsWith(nome)) << rotulo(d, painel).toStdString();
    }
    static void retipar(FormDriver &d, const QString &controle, const QString &t)
    {
        d.focus(controle);
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.key(Qt::Key_Backspace);
        d.type(t);
    }
    // the order's quick menu, by F10 where a step has not left it open, and
    // its entry by the letter of its caption
    template <class Documento>
    static void rapido(FormDriver &d, Documento &f, Qt::Key letra)
    {
        peloMenu(d, f.MNURapido, letra);
    }
    // the same for a form's menu that F10 shows
    static void peloMenu(FormDriver &d, QMenu *menu, Qt::Key letra)
    {
        if (!menu->isVisible()) {
            // the form is the active window again once a dialog has closed
            d.form().activateWindow();
            d.processEvents();
            d.key(Qt::Key_F10);
        }
        ASSERT_TRUE(menu->isVisible());
        QTest::keyClick(menu, letra);
        d.processEvents();
    }
    // a cell of the order's item grid, as the grid shows it
    static QString celula(TLCT_VENDA &f, int linha, const char *campo)
    {
        ModeloItens *m = f.dbgITEM->modelo();
        const int c = m->coluna(QLatin1String(campo));
        if (c < 0)
            return QStringLiteral("<sem %1>").arg(QLatin1String(campo));
        return m->data(m->index(linha, c)).toString().trimmed();
    }

    // a combo box's item by typing its first letters, the list left closed
    static void escolherTexto(FormDriver &d, const char *controle, const QString &inicio)
    {
        auto *cb = d.find<QComboBox>(QString::fromLatin1(controle));
        ASSERT_NE(cb, nullptr) << controle;
        d.focus(QString::fromLatin1(controle));
        d.type(inicio);
        EXPECT_TRUE(cb->currentText().startsWith(inicio)) << controle << ": " << cb->currentText().toStdString();
    }

    // a customer of the company's city and a product on the first run's
    // registers, typed in their registers
    void cadastrarClienteEProduto(int &cliente, int &produto)
    {
        // a customer of the company's city, with the default seller: from
        // the customers' entry, F1 in the code opens the search, whose
        // "Cadastrar" key (Alt+C) opens the customer register; the new
        // customer picked in the search comes into the entry's form
        Dialogs::script({});
        pelaBarra({QStringLiteral("Arquivos"), QStringLiteral("A - Cadastro - Cliente")}, [&](FormDriver &s) {
            buscarECadastrar(s, "dbCliente", "TPESQUISA_CLIENTE", Qt::Key_C, "TCADCliente", [&](FormDriver &d) {
                ClientDataSet &ds = dynamic_cast<CadastroBase &>(d.form()).Dados();
                EXPECT_EQ(ds.FieldByName(QStringLiteral("CIDADE")).AsInteger(), cidade); // the company's
                d.type(QStringLiteral("dbRazao"), QStringLiteral("MARIA DA SILVA"));
                d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA DAS FLORES"));
                d.type(QStringLiteral("dbNumero"), QStringLiteral("123"));
                d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
                retipar(d, QStringLiteral("dbCPF"), QStringLiteral("52998224725"));
                codigo(d, "dbCidade", "lblNOME_CIDADE", QString::number(cidade), QStringLiteral("CASCAVEL"));
                codigo(d, "dbVendedor", "lblNOME_VENDEDOR", QStringLiteral("1"), QStringLiteral("VENDA DIRETA"));
            }, Qt::AltModifier);
            s.processEvents();
            cliente = dynamic_cast<CadastroBase &>(s.form()).Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger();
            s.key(Qt::Key_Escape);
        });
        ASSERT_GT(cliente, 0) << vistos().toStdString();
        EXPECT_EQ(linha(QStringLiteral("SELECT RAZAO || '|' || PESSOA || '|' || CIDADE || '|' || VENDEDOR || '|' || ATIVO "
                                       "FROM CLIENTE WHERE CLIENTE = %1").arg(cliente)),
                  QStringLiteral("MARIA DA SILVA|F|%1|1|S").arg(cidade));

        // a product on the first run's unit, group, subgroup, brand and tax
        // group: from the products' entry, F7 opens the search, whose
        // "Cadastrar" key (Alt+C) opens the product register
        Dialogs::script({});
        pelaBarra({QStringLiteral("Arquivos"), QStringLiteral("C - Cadastro - Produto")}, [&](FormDriver &s) {
            bool abriu = false;
            FormDriver::onNextModal([&](FormDriver &p) {
                abriu = p.form().objectName() == QLatin1String("TPESQUISA_PRODUTO");
                ASSERT_TRUE(abriu) << p.form().objectName().toStdString();
                cadastrarNaPesquisa(p, Qt::Key_C, "TCADProduto", [](FormDriver &d) {
                    d.type(QStringLiteral("dbDescricao"), QStringLiteral("arroz 5 kg"));
                    retipar(d, QStringLiteral("dbCodigoNCM"), QStringLiteral("10063021"));
                    d.key(Qt::Key_Return);
                    retipar(d, QStringLiteral("dbPrecoCompra"), QStringLiteral("10,00"));
                    d.key(Qt::Key_Return);
                    retipar(d, QStringLiteral("dbPrecoVendaPrecos"), QStringLiteral("15"));
                    d.key(Qt::Key_Return);
                }, Qt::AltModifier);
            });
            s.key(Qt::Key_F7);
            ASSERT_TRUE(abriu);
            s.processEvents();
            s.key(Qt::Key_Escape);
        });
        produto = scalar(QStringLiteral("SELECT MAX(PRODUTO) FROM PRODUTO WHERE EMPRESA = 1 AND DESCRICAO = 'ARROZ 5 KG'")).toInt();
        ASSERT_GT(produto, 0);
        EXPECT_EQ(linha(QStringLiteral("SELECT TRIM(DESCRICAO) || '|' || MEDIDA || GRUPO || SUBGRUPO || MARCA || GRUPO_TRIBUTACAO "
                                       "|| '|' || CAST(PRECO_VENDA AS NUMERIC(9,2)) FROM PRODUTO WHERE EMPRESA = 1 AND "
                                       "PRODUTO = %1").arg(produto)),
                  QStringLiteral("ARROZ 5 KG|11111|15.00"));
    }

    // the order: the header's codes typed one by one, each name read as it
    // is typed, one item of 4 typed by its code, the closing and the
    // approval from the quick menu; then `depois` in the order's form
    void digitarPedido(int cliente, int produto, int &pedido,
                       const std::function<void(FormDriver &, TLCT_VENDA &)> &depois)
    {
        Dialogs::script({});
        {
            pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("A - Lançamento - Faturamento")}, [&](FormDriver &d) {
                auto &f = dynamic_cast<TLCT_VENDA &>(d.form());
                d.key(Qt::Key_F2);
                ASSERT_EQ(f.Dados().State(), DataSetState::Insert) << vistos().toStdString();
                pedido = PedidoSelecionado;
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbCliente"));
                const struct {
                    const char *campo, *painel;
                    QString valor, nome;
                } cabecalho[] = {
                    {"dbCliente", "lblNOME_CLIENTE", QString::number(cliente), QStringLiteral("MARIA DA SILVA")},
                    {"dbTransacao", "lblNOME_TRANSACAO", QStringLiteral("1"), QStringLiteral("VENDA DE MERCADORIA")},
                    {"dbPlano", "lblNOME_PLANO", QStringLiteral("1"), QStringLiteral("A VISTA")},
                    {"dbEspecie", "lblNOME_ESPECIE", QStringLiteral("1"), QStringLiteral("DINHEIRO")},
                    {"dbVendedor", "lblNOME_VENDEDOR", QStringLiteral("1"), QStringLiteral("VENDA DIRETA")},
                    {"dbTransportador", "lblNOME_TRANSPORTADOR", QStringLiteral("1"), QStringLiteral("TRANSPORTE PRÓPRIO")},
                    {"dbTabelaPreco", "lblNOME_TABELA", QStringLiteral("1"), QStringLiteral("TABELA PADRÃO")},
                };
                for (const auto &c : cabecalho)
                    codigo(d, c.campo, c.painel, c.valor, c.nome);
                // Enter in the price table starts the first item in the grid
                d.focus(QStringLiteral("dbTabelaPreco"));
                d.key(Qt::Key_Return);
                EXPECT_EQ(d.focusedName(), QStringLiteral("dbgITEM"));
                d.type(QString::number(produto));
                d.key(Qt::Key_Return); // on to Quantidade, with the product's names
                EXPECT_EQ(celula(f, 0, "DESCRICAO").toUpper(), QStringLiteral("ARROZ 5 KG"));
                EXPECT_EQ(celula(f, 0, "MEDIDA").toUpper(), QStringLiteral("UN"));
                EXPECT_EQ(celula(f, 0, "MARCA").toUpper(), QStringLiteral("GERAL"));
                d.type(QStringLiteral("4"));
                d.key(Qt::Key_Return);
                d.key(Qt::Key_F5);
                ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();

                FormDriver::onNextModal([](FormDriver &c) {
                    c.key(Qt::Key_F3);
                    c.key(Qt::Key_F5);
                });
                rapido(d, f, Qt::Key_A); // "A - Fechamento Pedido"
                EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TOTAL")).AsDecimal(), Decimal(60)) << vistos().toStdString();
                rapido(d, f, Qt::Key_B); // "B - Faturar"
                EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Pedido %1 aprovado !!!").arg(pedido)))
                    << vistos().toStdString();
                depois(d, f);
            });
        }
    }

    // the instalment settled on the day for the whole amount it shows, by F5:
    // its number typed in the settlement's first field, Enter
    void receber(int fatura, const QString &valor)
    {
        Dialogs::script({Dialogs::No, Dialogs::No}); // neither the receipt nor the notice
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("E - Lançamento - Contas a Receber"),
                   QStringLiteral("B - Baixa de Titulos a Receber")},
                  [&](FormDriver &d) {
            auto &baixa = dynamic_cast<TBAIXA_RECEBER &>(d.form());
            d.key(Qt::Key_F2);
            ASSERT_TRUE(baixa.inserindo()) << vistos().toStdString();
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbFatura"));
            d.type(QStringLiteral("dbFatura"), QString::number(fatura));
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbValorRecebido"))->text(), valor) << vistos().toStdString();
            // the title's species, the species' account and the title's
            // chart account, each typed in its empty field and confirmed by
            // Enter (Ctrl+A is the form's release of a past date)
            ::Query q(&dm.CONEXAO);
            q.setSQL(QStringLiteral("SELECT R.ESPECIE, E.CONTA_CORRENTE, R.PLANO_CONTAS FROM RECEBER_PARCELA PA JOIN RECEBER R "
                                    "ON R.RECEBER = PA.RECEBER JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE WHERE PA.FATURA = :F"));
            q.setParam(QStringLiteral("F"), fatura);
            q.Open();
            ASSERT_FALSE(q.IsEmpty());
            const char *campos[] = {"dbEspecie", "dbContaCorrente", "dbPlanoContas"};
            for (int i = 0; i < 3; ++i) {
                d.type(QString::fromLatin1(campos[i]), QString::number(dbvalue::toInt(q.rows().front()[i])));
                d.key(Qt::Key_Return);
            }
            d.key(Qt::Key_F5);
            EXPECT_FALSE(baixa.inserindo()) << vistos().toStdString();
        });
    }

    // the accountant, of the company's city, typed in its register
    int cadastrarContador()
    {
        Dialogs::script({});
        int contador = 0;
        pelaBarra({QStringLiteral("Arquivos"), QStringLiteral("3 - Cadastro - Contador")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TCADCONTADOR &>(d.form());
            d.key(Qt::Key_F2);
            ClientDataSet &ds = f.Dados();
            ASSERT_EQ(ds.State(), DataSetState::Insert) << vistos().toStdString();
            d.type(QStringLiteral("dbNome"), QStringLiteral("JOSE DA CONTABILIDADE"));
            retipar(d, QStringLiteral("dbCPF"), QStringLiteral("11144477735"));
            d.type(QStringLiteral("dbCRC"), QStringLiteral("PR012345O1"));
            d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA DO CONTADOR"));
            d.type(QStringLiteral("dbNumero"), QStringLiteral("10"));
            d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
            retipar(d, QStringLiteral("dbCEP"), QStringLiteral("85800000"));
            codigo(d, "dbCidade", "lblNOME_CIDADE", QString::number(cidade), QStringLiteral("CASCAVEL"));
            retipar(d, QStringLiteral("dbDDD"), QStringLiteral("45"));
            d.type(QStringLiteral("dbFone"), QStringLiteral("32231000"));
            d.type(QStringLiteral("dbEmail"), QStringLiteral("jose@contabil.com.br"));
            d.key(Qt::Key_F5);
            ASSERT_EQ(ds.State(), DataSetState::Browse) << vistos().toStdString();
            contador = ds.FieldByName(QStringLiteral("CONTADOR")).AsInteger();
            d.key(Qt::Key_Escape);
        });
        EXPECT_GT(contador, 0);
        return contador;
    }

    // the legal representative, a partner of the firm, typed in its register
    int cadastrarResponsavel()
    {
        Dialogs::script({});
        int responsavel = 0;
        pelaBarra({QStringLiteral("Arquivos"), QStringLiteral("2 - Cadastro - Responsável Legal")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TCADResponsavel &>(d.form());
            d.key(Qt::Key_F2);
            ClientDataSet &ds = f.Dados();
            ASSERT_EQ(ds.State(), DataSetState::Insert) << vistos().toStdString();
            d.type(QStringLiteral("dbNome"), QStringLiteral("ANA MODELO"));
            d.type(QStringLiteral("dbCargo"), QStringLiteral("SOCIA ADMINISTRADORA"));
            d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA PARANA"));
            d.type(QStringLiteral("dbNumero"), QStringLiteral("100"));
            d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
            retipar(d, QStringLiteral("dbCEP"), QStringLiteral("85800000"));
            codigo(d, "dbCidade", "lblNOME_CIDADE", QString::number(cidade), QStringLiteral("CASCAVEL"));
            retipar(d, QStringLiteral("dbDDD"), QStringLiteral("45"));
            d.type(QStringLiteral("dbFone"), QStringLiteral("32251234"));
            retipar(d, QStringLiteral("dbCPF"), QStringLiteral("52998224725"));
            d.key(Qt::Key_F5);
            ASSERT_EQ(ds.State(), DataSetState::Browse) << vistos().toStdString();
            responsavel = ds.FieldByName(QStringLiteral("RESPONSAVEL")).AsInteger();
            d.key(Qt::Key_Escape);
        });
        EXPECT_GT(responsavel, 0);
        return responsavel;
    }

    // Ctrl+Tab brings the register's pages forward, one after the other,
    // until the field's is on show; the cursor is put in the field
    static void naPagina(FormDriver &d, const char *nome)
    {
        QWidget *w = d.widget(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        for (int i = 0; i < 40 && !w->isVisible(); ++i)
            d.key(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(w->isVisible()) << nome;
        d.focus(QString::fromLatin1(nome));
    }

    // the company register, altered by F3 on the first run's company: its
    // address and state registration, the NF-e's web service, issuer
    // state, homologation environment, layout and test certificate, the
    // NFC-e's homologation environment, security code and its id, and the
    // accountant, each on its page by Ctrl+Tab; saved by F5
    void ajustarEmpresa(int responsavel, int contador)
    {
        Dialogs::script({});
        const QString csc = QStringLiteral("CSC-DE-TESTE-0123456789");
        pelaBarra({QStringLiteral("Arquivos"), QStringLiteral("1 - Cadastro - Empresa")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TCADEMPRESA &>(d.form());
            d.key(Qt::Key_F3);
            ASSERT_EQ(f.Dados().State(), DataSetState::Edit) << vistos().toStdString();
            const struct {
                const char *campo;
                QString valor;
                bool lista;
            } campos[] = {
                {"dbInscricao", QStringLiteral("9012345678"), false},
                {"dbDddFone", QStringLiteral("45"), false},
                {"dbFone", QStringLiteral("32251234"), false},
                {"dbEndereco", QStringLiteral("RUA PARANA"), false},
                {"dbNumero", QStringLiteral("100"), false},
                {"dbBairro", QStringLiteral("CENTRO"), false},
                {"dbCep", QStringLiteral("85800000"), false},
                {"dbResponsavel", QString::number(responsavel), false},
                {"dbContador", QString::number(contador), false},
                {"dbNfeWs", QStringLiteral("SP"), true},
                {"dbNfeEmissor", QStringLiteral("PR"), true},
                {"dbNfeAmbiente", QStringLiteral("2"), true},
                {"dbNfeVersao", QStringLiteral("4.00"), true},
                {"dbNfeCertificado", pki_->nomeCertificado(), false},
                {"dbNfceAmbiente", QStringLiteral("2"), true},
                {"txtNfceCsc", csc, false},
                {"dbNfceId", QStringLiteral("000001"), false},
                {"dbNfceVersaoQrcode", QStringLiteral("2"), false},
            };
            for (const auto &c : campos) {
                SCOPED_TRACE(c.campo);
                naPagina(d, c.campo);
                if (HasFatalFailure())
                    return;
                if (c.lista) {
                    escolherTexto(d, c.campo, c.valor);
                } else {
                    retipar(d, QString::fromLatin1(c.campo), c.valor);
                    d.key(Qt::Key_Return);
                }
            }
            EXPECT_TRUE(rotulo(d, "lblNOME_RESPONSAVEL").toUpper().startsWith(QStringLiteral("ANA MODELO")))
                << rotulo(d, "lblNOME_RESPONSAVEL").toStdString();
            EXPECT_TRUE(rotulo(d, "lblNOME_CONTADOR").toUpper().startsWith(QStringLiteral("JOSE DA CONTABILIDADE")))
                << rotulo(d, "lblNOME_CONTADOR").toStdString();
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
            d.key(Qt::Key_Escape);
        });
        EXPECT_EQ(linha(QStringLiteral("SELECT TRIM(ENDERECO) || '|' || NUMERO || '|' || TRIM(INSCRICAO) || '|' || CONTADOR || '|' "
                                       "|| TRIM(NFE_WS) || '|' || TRIM(NFE_EMISSOR) || '|' || LEFT(NFE_AMBIENTE, 1) || '|' || "
                                       "TRIM(NFE_VERSAO) || '|' || LEFT(NFCE_AMBIENTE, 1) || '|' || TRIM(NFCE_ID) || '|' || "
                                       "TRIM(NFCE_VERSAOQRCODE) || '|' || COALESCE(NFCE_HTTP, '') FROM EMPRESA WHERE EMPRESA = 1")),
                  QStringLiteral("RUA PARANA|100|9012345678|%1|SP|PR|2|4.00|2|000001|2|").arg(contador));
        EXPECT_EQ(linha(QStringLiteral("SELECT NFE_CERTIFICADO FROM EMPRESA WHERE EMPRESA = 1")), pki_->nomeCertificado());
        // the security code kept sealed
        const QString selado = linha(QStringLiteral("SELECT NFCE_CSC FROM EMPRESA WHERE EMPRESA = 1"));
        EXPECT_FALSE(selado.contains(csc));
        if (!selado.isEmpty())
            EXPECT_EQ(Deployment::current().unseal(selado), csc);
    }

    // in a search on show: its "Cadastrar" key opens the register, where F2
    // starts a record, `digitar` types it and F5 saves it, Esc closes the
    // register; back in the search the record is in the list, and Enter on
    // it picks it
    static void cadastrarNaPesquisa(FormDriver &s, Qt::Key cadastrar, const char *classe,
                                    const std::function<void(FormDriver &)> &digitar,
                                    Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        bool gravou = false, abriu = false;
        FormDriver::onNextModal([&](FormDriver &r) {
            abriu = true;
            EXPECT_EQ(r.form().objectName(), QString::fromLatin1(classe));
            auto *cadastro = dynamic_cast<CadastroBase *>(&r.form());
            ASSERT_NE(cadastro, nullptr);
            r.key(Qt::Key_F2);
            ASSERT_EQ(cadastro->Dados().State(), DataSetState::Insert) << vistos().toStdString();
            digitar(r);
            r.key(Qt::Key_F5);
            gravou = cadastro->Dados().State() == DataSetState::Browse;
            r.key(Qt::Key_Escape);
        });
        s.key(cadastrar, mod);
        // a button's mnemonic clicks it a moment after the key
        (void)QTest::qWaitFor([&] { return abriu; }, 2000);
        EXPECT_TRUE(gravou) << classe << ": " << vistos().toStdString();
        s.focus(QStringLiteral("dbgPesquisa"));
        s.key(Qt::Key_Return);
    }
    // F1 in a code field opens its search, where the record is registered
    // by the search's "Cadastrar" key and picked
    static void buscarECadastrar(FormDriver &d, const char *campo, const char *pesquisa, Qt::Key cadastrar,
                                 const char *classe, const std::function<void(FormDriver &)> &digitar,
                                 Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        SCOPED_TRACE(campo);
        bool abriu = false;
        FormDriver::onNextModal([&](FormDriver &s) {
            abriu = s.form().objectName() == QString::fromLatin1(pesquisa);
            EXPECT_TRUE(abriu) << s.form().objectName().toStdString();
            cadastrarNaPesquisa(s, cadastrar, classe, digitar, mod);
        });
        d.focus(QString::fromLatin1(campo));
        d.key(Qt::Key_F1);
        EXPECT_TRUE(abriu);
    }

    // a service order from its intake to its service invoice: F2 on the
    // order form opens the intake, where the attendance type, the object and
    // the technician are registered from their searches' "Cadastrar" keys
    // (the first run has none) and the record is written by its event line;
    // the intake saved by F5 and closed, the order altered by F3 takes a
    // service line whose service (and its group) is registered from the
    // service search, F5 saves it and its quick menu invoices it ("B -
    // Faturar"), the receivable form it opens closed by Esc, then "H - Gerar
    // Nota Fiscal" makes its service invoice
    void ordemDeServico(int cliente, int &os)
    {
        Dialogs::script({});
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("K - Lançamento - Ordem Serviço")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TLCT_SERVICO &>(d.form());
            bool entrada = false;
            FormDriver::onNextModal([&](FormDriver &e) {
                entrada = e.form().objectName() == QLatin1String("TLCT_SERVICO_ENTRADA");
                ASSERT_TRUE(entrada) << e.form().objectName().toStdString();
                auto &intake = dynamic_cast<TLCT_SERVICO_ENTRADA &>(e.form());
                ASSERT_EQ(intake.Dados().State(), DataSetState::Insert);
                EXPECT_EQ(e.focusedName(), QStringLiteral("dbAtendimento"));
                buscarECadastrar(e, "dbAtendimento", "TPESQUISA_ATENDIMENTO", Qt::Key_F2, "TCADATENDIMENTO",
                                 [](FormDriver &r) { r.type(QStringLiteral("EditDESCRICAO"), QStringLiteral("BALCAO")); });
                EXPECT_TRUE(rotulo(e, "pnlAtendimento").toUpper().startsWith(QStringLiteral("BALCAO")))
                    << rotulo(e, "pnlAtendimento").toStdString();
                codigo(e, "dbCliente", "pnlCliente", QString::number(cliente), QStringLiteral("MARIA DA SILVA"));
                // the object of the customer: registered from the objects'
                // search by F4, listed by Enter on the customer's code
                bool objeto = false;
                FormDriver::onNextModal([&](FormDriver &s) {
                    objeto = s.form().objectName() == QLatin1String("TPESQUISA_OBJETO");
                    ASSERT_TRUE(objeto) << s.form().objectName().toStdString();
                    bool gravou = false;
                    FormDriver::onNextModal([&](FormDriver &r) {
                        auto &cadastro = dynamic_cast<CadastroBase &>(r.form());
                        r.key(Qt::Key_F2);
                        EXPECT_EQ(cadastro.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), cliente);
                        r.type(QStringLiteral("dbIdentificacao"), QStringLiteral("BRA2E19"));
                        r.type(QStringLiteral("dbDescricao"), QStringLiteral("FIORINO"));
                        r.type(QStringLiteral("dbMarca"), QStringLiteral("FIAT"));
                        r.type(QStringLiteral("dbModelo"), QStringLiteral("FURGAO"));
                        r.key(Qt::Key_F5);
                        gravou = cadastro.Dados().State() == DataSetState::Browse;
                        r.key(Qt::Key_Escape);
                    });
                    s.key(Qt::Key_F4);
                    EXPECT_TRUE(gravou) << vistos().toStdString();
                    retipar(s, QStringLiteral("txtCliente"), QString::number(cliente));
                    s.key(Qt::Key_Return);
                    EXPECT_EQ(s.focusedName(), QStringLiteral("dbgPesquisa"));
                    s.key(Qt::Key_Return);
                });
                e.focus(QStringLiteral("dbObjeto"));
                e.key(Qt::Key_F1);
                EXPECT_TRUE(objeto);
                e.processEvents(); // the pick's Enter in the object's code
                EXPECT_TRUE(rotulo(e, "pnlObjeto").toUpper().startsWith(QStringLiteral("FIORINO")))
                    << rotulo(e, "pnlObjeto").toStdString();
                e.type(QStringLiteral("dbMotorista"), QStringLiteral("MARIA"));
                buscarECadastrar(e, "dbTecnico", "TPESQUISA_TECNICO", Qt::Key_F2, "TCADTECNICO",
                                 [](FormDriver &r) { r.type(QStringLiteral("EditNOME"), QStringLiteral("CARLOS MECANICO")); });
                EXPECT_TRUE(rotulo(e, "pnlTecnico").toUpper().startsWith(QStringLiteral("CARLOS MECANICO")))
                    << rotulo(e, "pnlTecnico").toStdString();
                e.focus(QStringLiteral("txtEvento"));
                e.type(QStringLiteral("troca de oleo e revisao"));
                e.key(Qt::Key_Return);
                e.key(Qt::Key_F5);
                EXPECT_EQ(intake.Dados().State(), DataSetState::Browse) << vistos().toStdString();
                e.key(Qt::Key_F9);
                EXPECT_FALSE(e.isOpen());
            });
            d.key(Qt::Key_F2);
            ASSERT_TRUE(entrada);
            f.activateWindow();
            d.processEvents();
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
            os = f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger();
            ASSERT_GT(os, 0);

            // the service line: its service registered from the search, its
            // group from the group search in the service register
            d.key(Qt::Key_F3);
            ASSERT_EQ(f.Dados().State(), DataSetState::Edit) << vistos().toStdString();
            // from the notes, the header's last field, Tab goes on to the
            // services' grid
            d.focus(QStringLiteral("dbAnotacao"));
            d.key(Qt::Key_Tab);
            ASSERT_EQ(d.focusedName(), QStringLiteral("dbgServico"));
            d.key(Qt::Key_Insert);
            ASSERT_EQ(f.dbgServico->campoAtual(), QStringLiteral("SERVICO"));
            bool servico = false;
            FormDriver::onNextModal([&](FormDriver &s) {
                servico = s.form().objectName() == QLatin1String("TPESQUISA_SERVICO");
                ASSERT_TRUE(servico) << s.form().objectName().toStdString();
                cadastrarNaPesquisa(s, Qt::Key_F2, "TCADSERVICO", [](FormDriver &r) {
                    r.type(QStringLiteral("EditDESCRICAO"), QStringLiteral("REVISAO GERAL"));
                    retipar(r, QStringLiteral("EditVALOR"), QStringLiteral("150,00"));
                    buscarECadastrar(r, "dbGrupo", "TPESQUISA_GRUPO_SERVICO", Qt::Key_F2, "TCADGRUPO_SERVICO",
                                     [](FormDriver &g) { g.type(QStringLiteral("txtDescricao"), QStringLiteral("MECANICA")); });
                    EXPECT_TRUE(rotulo(r, "pnlNomeGrupo").toUpper().startsWith(QStringLiteral("MECANICA")))
                        << rotulo(r, "pnlNomeGrupo").toStdString();
                });
            });
            d.key(Qt::Key_F1);
            ASSERT_TRUE(servico);
            f.activateWindow();
            d.processEvents();
            d.key(Qt::Key_Return); // the service's price, on to "Valor"
            EXPECT_EQ(f.dbgServico->campoAtual(), QStringLiteral("VALOR"));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TOTAL_SERVICO")).AsDecimal(), Decimal(150));

            // invoiced from the quick menu the save opened; the receivable
            // form it opens closed by Esc
            QString receber;
            FormDriver::onNextModal([&](FormDriver &r) {
                receber = r.form().objectName();
                r.key(Qt::Key_Escape);
            });
            rapido(d, f, Qt::Key_B); // "B - Faturar - Ordem Serviço"
            EXPECT_EQ(receber, QStringLiteral("TLCT_RECEBER")) << vistos().toStdString();
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Ordem de serviço %1 faturada !!!").arg(os)))
                << vistos().toStdString();
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed(), QStringLiteral("S"))
                << vistos().toStdString();
            rapido(d, f, Qt::Key_H); // "H - Gerar Nota Fiscal Produtos/Servicos"
            EXPECT_TRUE(vistos().contains(QStringLiteral("gerada para a ordem de serviço"))) << vistos().toStdString();
            f.MNURapido->hide();
        });
    }

    // a production order of the plant for stock, typed on its form: F2,
    // the customer, salesperson, product and quantity, the process "20 -
    // Finalizado" typed into its list; on the production page (Ctrl+Tab)
    // the operators it requires, none (0); on the lines page the rewinding
    // of the output, its rewinder registered from the rewinders' search by
    // F2; saved by F5 and approved from the quick menu, whose two "A"
    // entries the letter cycles through, Enter running the chosen one
    void ordemDeProducao(int cliente, int produto, int &op)
    {
        Dialogs::script({});
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("M - Lançamento - Ordem Produção (Gráfica)")},
                  [&](FormDriver &d) {
            auto &f = dynamic_cast<TfrmOrdemProducao &>(d.form());
            d.key(Qt::Key_F2);
            ClientDataSet &o = f.Dados();
            ASSERT_EQ(o.State(), DataSetState::Insert) << vistos().toStdString();
            op = o.FieldByName(QStringLiteral("NUMERO")).AsInteger();
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbPedido"));
            codigo(d, "dbCliente", "dbNomeCliente", QString::number(cliente), QStringLiteral("MARIA DA SILVA"));
            codigo(d, "dbVendedor", "dbNomeVendedor", QStringLiteral("1"), QStringLiteral("VENDA DIRETA"));
            codigo(d, "dbProdutoFinal", "dbNomeProduto", QString::number(produto), QStringLiteral("ARROZ 5 KG"));
            retipar(d, QStringLiteral("dbQuantidade"), QStringLiteral("100"));
            escolherTexto(d, "dbProcesso", QStringLiteral("20"));
            for (const char *c : {"dbImpressor", "dbMaquina", "dbConferenteI", "dbConferenteII", "dbEmbalador"}) {
                naPagina(d, c);
                retipar(d, QString::fromLatin1(c), QStringLiteral("0"));
            }
            naPagina(d, "dbgRebobinador");
            d.key(Qt::Key_Insert);
            ASSERT_EQ(f.dbgRebobinador->campoAtual(), QStringLiteral("REBOBINADOR"));
            bool pesquisa = false;
            FormDriver::onNextModal([&](FormDriver &s) {
                pesquisa = s.form().objectName() == QLatin1String("TPESQUISA_REBOBINADOR");
                ASSERT_TRUE(pesquisa) << s.form().objectName().toStdString();
                cadastrarNaPesquisa(s, Qt::Key_F2, "TCADREBOBINADOR",
                                    [](FormDriver &r) { r.type(QStringLiteral("EditDESCRICAO"), QStringLiteral("ANA PAULA")); });
            });
            d.key(Qt::Key_F1);
            ASSERT_TRUE(pesquisa);
            f.activateWindow();
            d.processEvents();
            ClientDataSet &reb = DMGrafica->PRODUCAO_REBOBINADOR;
            EXPECT_GT(reb.FieldByName(QStringLiteral("REBOBINADOR")).AsInteger(), 0);
            // the pick moved on to the name; Enter goes on to the rolls,
            // which take the output
            d.key(Qt::Key_Return);
            ASSERT_EQ(f.dbgRebobinador->campoAtual(), QStringLiteral("QUANTIDADE"));
            d.type(QStringLiteral("100"));
            d.key(Qt::Key_Return);
            d.key(Qt::Key_F5);
            ASSERT_EQ(o.State(), DataSetState::Browse) << vistos().toStdString();

            f.MNURapido->hide();
            f.activateWindow();
            d.processEvents();
            d.key(Qt::Key_F10);
            ASSERT_TRUE(f.MNURapido->isVisible());
            const auto escolhida = [&] { return f.MNURapido->activeAction() ? f.MNURapido->activeAction()->objectName() : QString(); };
            for (const char *entrada : {"MNUAprovar", "MNUCadastroCores", "MNUAprovar"}) {
                QTest::keyClick(f.MNURapido, Qt::Key_A);
                d.processEvents();
                ASSERT_TRUE(f.MNURapido->isVisible()) << entrada; // a letter of two entries runs neither
                EXPECT_EQ(escolhida(), QString::fromLatin1(entrada));
            }
            QTest::keyClick(f.MNURapido, Qt::Key_Return);
            d.processEvents();
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !!!")) << vistos().toStdString();
            EXPECT_EQ(o.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed(), QStringLiteral("S"));

            // the box label, "G - Etiqueta Caixa", comes filled from the order
            bool etiqueta = false;
            FormDriver::onNextModal([&](FormDriver &e) {
                etiqueta = e.form().objectName() == QLatin1String("TfrmEtiquetaProducao");
                ASSERT_TRUE(etiqueta) << e.form().objectName().toStdString();
                const struct {
                    const char *campo;
                    QString valor;
                } campos[] = {{"txtCliente", QString::number(cliente)},
                              {"txtOPSistema", QString::number(op)},
                              {"txtProdutoI", QString::number(produto)},
                              {"txtQTDI", QStringLiteral("100")}};
                for (const auto &c : campos)
                    EXPECT_EQ(e.find<QLineEdit>(QString::fromLatin1(c.campo))->text(), c.valor) << c.campo;
                e.key(Qt::Key_Escape);
            });
            rapido(d, f, Qt::Key_G);
            EXPECT_TRUE(etiqueta);
        });
    }

    // the production batch of the day, its item the order's output: F2, the
    // product, its quantity and, by the arrow, the order it came from;
    // saved by F5 and approved from the quick menu
    void loteDaOrdem(int produto, int op, int &lote)
    {
        Dialogs::script({});
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("V - PCP - Produção")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TLCT_PRODUCAO &>(d.form());
            d.key(Qt::Key_F2);
            ClientDataSet &p = DMProducao->PRODUCAO;
            ASSERT_EQ(p.State(), DataSetState::Insert) << vistos().toStdString();
            lote = f.txtNumero->text().toInt();
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbgProducao"));
            d.key(Qt::Key_Insert);
            GradeEditavel *g = d.find<GradeEditavel>(QStringLiteral("dbgProducao"));
            ASSERT_EQ(g->campoAtual(), QStringLiteral("PRODUTO"));
            d.type(QString::number(produto));
            d.key(Qt::Key_Return);
            ASSERT_EQ(g->campoAtual(), QStringLiteral("QTD"));
            d.type(QStringLiteral("100"));
            d.key(Qt::Key_Return);
            d.key(Qt::Key_Right);
            ASSERT_EQ(g->campoAtual(), QStringLiteral("ORDEM_PRODUCAO"));
            d.type(QString::number(op));
            d.key(Qt::Key_Return);
            d.key(Qt::Key_F5);
            ASSERT_EQ(p.State(), DataSetState::Browse) << vistos().toStdString();
            rapido(d, f, Qt::Key_A); // "A - Aprovar"
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Lote aprovado: estoque atualizado !")) << vistos().toStdString();
        });
    }

    int cidade = 0;
};

TEST_F(PrimeiroDia, AClerksFirstDayByKeys)
{
    // the first run's sale inside the state, and its purchase
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(TRANSACAO || ':' || DESCRICAO || '|' || TIPO || TIPO_OPERACAO || ATIVA, ' ') "
                                   "FROM TRANSACAO WHERE EMPRESA = 1")),
              QStringLiteral("1:VENDA DE MERCADORIA|S5S 2:COMPRA DE MERCADORIA|E1S"));

    // what the company register keeps for the NF-e (its own tests type it):
    // address, state registration, the homologation environment and the
    // test certificate; the authority is the fake one on loopback, which
    // answers as the authoriser "SP"
    exec(QStringLiteral("UPDATE EMPRESA SET ENDERECO = 'RUA PARANA', NUMERO = 100, BAIRRO = 'CENTRO', CEP = '85800-000', "
                        "INSCRICAO = '9012345678', DDD_FONE = 45, FONE = '32251234', NFE_AMBIENTE = '2 - HOMOLOGACAO', "
                        "NFE_EMISSOR = 'PR', NFE_VERSAO = '4.00', NFE_WS = 'SP', NFE_CERTIFICADO = '%1' WHERE EMPRESA = 1")
             .arg(pki_->nomeCertificado()));
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);

    int cliente = 0, produto = 0;
    cadastrarClienteEProduto(cliente, produto);
    if (HasFatalFailure())
        return;

    int pedido = 0;
    digitarPedido(cliente, produto, pedido, [&](FormDriver &d, TLCT_VENDA &f) {
        // the invoice by the toolbar's key: the question, the number
        // confirmed with Enter, and the NF-e form it opens sends the
        // document to the authority and reads its receipt
        f.MNURapido->hide();
        f.activateWindow();
        d.processEvents();
        Dialogs::script({Dialogs::Yes});
        bool confirmada = false, emitida = false;
        FormDriver::onNextModal([&](FormDriver &c) {
            confirmada = true;
            EXPECT_EQ(c.find<QLineEdit>(QStringLiteral("txtProxima"))->text().trimmed(), QStringLiteral("1"));
            FormDriver::onNextModal([&](FormDriver &e) {
                emitida = true;
                auto registro = [&] { return e.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText(); };
                e.focus(QStringLiteral("cmdEnviar"));
                e.key(QStringLiteral("cmdEnviar"), Qt::Key_Space);
                EXPECT_TRUE(registro().contains(QStringLiteral("Validação OK !"))) << registro().toStdString();
                e.focus(QStringLiteral("cmdRecibo"));
                e.key(QStringLiteral("cmdRecibo"), Qt::Key_Space);
                EXPECT_TRUE(registro().endsWith(QStringLiteral("NFe Autorizada !!!"))) << registro().toStdString();
                e.key(Qt::Key_Escape);
            });
            c.focus(QStringLiteral("txtProxima"));
            c.key(Qt::Key_Return);
        });
        d.key(Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Deseja gerar nota NFe ?"))) << vistos().toStdString();
        EXPECT_TRUE(confirmada);
        EXPECT_TRUE(emitida) << vistos().toStdString();
    });
    // the invoice of the order: NF-e model, series 1, number 1, its total
    // the receivable's; the next number 2; the document authorised
    const int numero = scalar(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido)).toInt();
    ASSERT_GT(numero, 0) << vistos().toStdString();
    EXPECT_EQ(linha(QStringLiteral("SELECT TRIM(M.MODELO) || '|' || TRIM(S.SERIE) || '|' || S.NF || '|' || "
                                   "CAST(S.TOTAL AS NUMERIC(9,2)) FROM NF_SAIDA S JOIN MODELO M ON M.CODIGO = S.MODELO "
                                   "WHERE S.NUMERO = %1").arg(numero)),
              QStringLiteral("55|1|1|60.00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), QStringLiteral("2"));
    const EstadoNFe autorizada = LerEstadoNFe(dm.CONEXAO, 1, numero);
    EXPECT_EQ(autorizada.status, 100);
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<vNF>60.00</vNF>"))) << autorizada.xml.toStdString();
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(TOTAL AS NUMERIC(9,2)) FROM RECEBER") + QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido)),
              QStringLiteral("60.00"));
    ASSERT_GT(pedido, 0);
    const QString doPedido = QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido);
    EXPECT_EQ(linha(QStringLiteral("SELECT SITUACAO || '|' || CLIENTE || '|' || TRANSACAO || FORMAPGTO || ESPECIE || "
                                   "VENDEDOR || TRANSPORTADOR || '|' || CAST(TOTAL AS NUMERIC(9,2)) FROM PEDIDO") + doPedido),
              QStringLiteral("S|%1|11111|60.00").arg(cliente));
    EXPECT_EQ(linha(QStringLiteral("SELECT PRODUTO || '|' || CAST(QTD AS NUMERIC(9,2)) || '|' || CAST(VALOR AS NUMERIC(9,2)) "
                                   "FROM PEDIDO_ITEM") + doPedido),
              QStringLiteral("%1|4.00|15.00").arg(produto));
    // the approval took the stock out and wrote the receivable
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
              QStringLiteral("-4"));
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM RECEBER") + doPedido), QStringLiteral("1"));

    // the bank's slip setup registered (bank 756 of the first run's bank
    // list, its name shown as the code is typed), then given to the order's
    // instalment on the title form, which prints its slip
    Dialogs::script({});
    {
        pelaBarra({QStringLiteral("Ferramentas"), QStringLiteral("F - Ferramenta - Numeração Sequencial - Boleto Bancário")},
                  [&](FormDriver &d) {
            auto &f = dynamic_cast<TCADBOLETO &>(d.form());
            d.key(Qt::Key_F2);
            ASSERT_EQ(f.Dados().State(), DataSetState::Insert) << vistos().toStdString();
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger(), 1);
            d.type(QStringLiteral("dbDescricao"), QStringLiteral("sicoob centro"));
            codigo(d, "dbCodigo", "lblNomeBanco", QStringLiteral("756"), QStringLiteral("BANCO COOPERATIVO"));
            for (const auto &[campo, valor] : {std::pair{"dbAgencia", "3001"}, std::pair{"dbConta", "12345"},
                                               std::pair{"dbContaDigito", "6"}, std::pair{"dbCedente", "123"},
                                               std::pair{"dbCedenteDigito", "4"}})
                d.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
            d.key(Qt::Key_Escape);
        });
    }
    EXPECT_EQ(linha(QStringLiteral("SELECT DESCRICAO || '|' || BANCO FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 1")),
              QStringLiteral("SICOOB CENTRO|756"));
    const int titulo = scalar(QStringLiteral("SELECT RECEBER FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido)).toInt();
    ASSERT_GT(titulo, 0);
    {
        // the title opened by its number, Enter
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("E - Lançamento - Contas a Receber"),
                   QStringLiteral("A - Lançamento de Titulos a Receber")},
                  [&](FormDriver &d) {
            auto &f = dynamic_cast<TLCT_RECEBER &>(d.form());
            retipar(d, QStringLiteral("dbReceber"), QString::number(titulo));
            d.key(Qt::Key_Return);
            ASSERT_EQ(f.Dados().FieldByName(QStringLiteral("RECEBER")).AsInteger(), titulo) << vistos().toStdString();
            // "C - Gerar Boleto" of the quick menu the title opened with;
            // the setup picked in its search with Enter
            FormDriver::onNextModal([](FormDriver &p) {
                p.focus(QStringLiteral("dbgPesquisa"));
                p.key(Qt::Key_Return);
            });
            rapido(d, f, Qt::Key_C);
            f.PARCELA.First();
            EXPECT_EQ(f.PARCELA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger(), 1) << vistos().toStdString();
            Dialogs::script({});
            d.focus(QStringLiteral("cmdBoleto"));
            d.key(QStringLiteral("cmdBoleto"), Qt::Key_Space);
            ASSERT_TRUE(f.gbTitulo1) << vistos().toStdString();
            EXPECT_EQ(f.gbTitulo1->ValorDocumento, Decimal(60));
        });
    }
    EXPECT_EQ(linha(QStringLiteral("SELECT BANCO || '|' || CODIGO_COBRANCA || '|' || CAST(VALOR AS NUMERIC(9,2)) FROM "
                                   "RECEBER_PARCELA WHERE RECEBER = %1").arg(titulo)),
              QStringLiteral("756|1|60.00"));

    // the instalment settled on the day it falls due: the whole of it, in the cash book
    Dialogs::script({});
    const int fatura = scalar(QStringLiteral("SELECT MIN(PA.FATURA) FROM RECEBER_PARCELA PA JOIN RECEBER R ON "
                                             "R.RECEBER = PA.RECEBER WHERE R.EMPRESA = 1 AND R.PEDIDO = %1").arg(pedido))
                           .toInt();
    ASSERT_GT(fatura, 0);
    const int caixaAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt();
    receber(fatura, QStringLiteral("60,00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(VALOR_RECEBIDO AS NUMERIC(9,2)) FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura)),
              QStringLiteral("60.00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = %1").arg(fatura)), QStringLiteral("1"));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), caixaAntes);

    // the supplier, of the company's city
    Dialogs::script({});
    int fornecedor = 0;
    {
        pelaBarra({QStringLiteral("Arquivos"), QStringLiteral("B - Cadastro - Fornecedor")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TCADFORNECEDOR &>(d.form());
            d.key(Qt::Key_F2);
            ClientDataSet &ds = f.Dados();
            ASSERT_EQ(ds.State(), DataSetState::Insert);
            d.type(QStringLiteral("dbNome"), QStringLiteral("DISTRIBUIDORA SUL LTDA"));
            d.type(QStringLiteral("dbFantasia"), QStringLiteral("DIST SUL"));
            d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA C"));
            d.type(QStringLiteral("dbNumero"), QStringLiteral("45"));
            d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
            d.type(QStringLiteral("dbCEP"), QStringLiteral("85800000"));
            retipar(d, QStringLiteral("dbCNPJ"), QStringLiteral("11444777000161"));
            d.key(Qt::Key_F5);
            ASSERT_EQ(ds.State(), DataSetState::Browse) << vistos().toStdString();
            fornecedor = ds.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger();
            d.key(Qt::Key_Escape);
        });
    }
    ASSERT_GT(fornecedor, 0);
    EXPECT_EQ(linha(QStringLiteral("SELECT RAZAO || '|' || CNPJ || '|' || CIDADE FROM FORNECEDOR WHERE FORNECEDOR = %1")
                        .arg(fornecedor)),
              QStringLiteral("DISTRIBUIDORA SUL LTDA|11.444.777/0001-61|%1").arg(cidade));

    // the purchase order: its codes typed with their names, a line typed in
    // the grid, the closing and the approval from the quick menu
    Dialogs::script({});
    int compra = 0;
    {
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("G - Lançamento - Compras")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TLCT_COMPRA &>(d.form());
            d.key(Qt::Key_F2);
            ASSERT_EQ(f.Dados().State(), DataSetState::Insert) << vistos().toStdString();
            compra = f.CompraAtual();
            const struct {
                const char *campo, *painel;
                QString valor, nome;
            } cabecalho[] = {
                {"dbFornecedor", "lblNOME_FORNECEDOR", QString::number(fornecedor), QStringLiteral("DISTRIBUIDORA SUL LTDA")},
                {"dbTransacao", "lblNOME_TRANSACAO", QStringLiteral("2"), QStringLiteral("COMPRA DE MERCADORIA")},
                {"dbPlano", "lblNOME_PLANO", QStringLiteral("1"), QStringLiteral("A VISTA")},
                {"dbEspecie", "lblNOME_ESPECIE", QStringLiteral("1"), QStringLiteral("DINHEIRO")},
                {"dbTransportador", "lblNOME_TRANSPORTADOR", QStringLiteral("1"), QStringLiteral("TRANSPORTE PRÓPRIO")},
                {"dbComprador", "lblNOME_COMPRADOR", QStringLiteral("1"), QStringLiteral("COMPRADOR")},
            };
            for (const auto &c : cabecalho)
                codigo(d, c.campo, c.painel, c.valor, c.nome);
            d.focus(QStringLiteral("dbgITEM"));
            d.key(Qt::Key_Insert);
            ASSERT_EQ(f.ITEM.RecordCount(), 1);
            d.type(QString::number(produto));
            d.key(Qt::Key_Return);
            d.type(QStringLiteral("50"));
            d.key(Qt::Key_Return);
            d.type(QStringLiteral("18"));
            d.key(Qt::Key_Return);
            // product, quantity and price typed, Enter after each
            EXPECT_EQ(f.ITEM.FieldByName(QStringLiteral("PRODUTO")).AsInteger(), produto);
            EXPECT_EQ(f.ITEM.FieldByName(QStringLiteral("QUANT")).AsDecimal(), Decimal(50));
            EXPECT_EQ(f.ITEM.FieldByName(QStringLiteral("VALOR_UNIT")).AsDecimal(), Decimal(18));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();

            FormDriver::onNextModal([](FormDriver &c) {
                c.key(Qt::Key_F3);
                c.key(Qt::Key_F5);
                c.key(Qt::Key_F9);
            });
            rapido(d, f, Qt::Key_A); // "A - Fechamento"
            // the approval opens the payable it wrote; the clerk leaves it
            bool pagarAberto = false;
            FormDriver::onNextModal([&](FormDriver &p) {
                pagarAberto = true;
                p.key(Qt::Key_Escape);
            });
            rapido(d, f, Qt::Key_B); // "B - Aprovar"
            EXPECT_TRUE(pagarAberto);
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S")) << vistos().toStdString();
            f.MNURapido->hide();
        });
    }
    ASSERT_GT(compra, 0);
    EXPECT_EQ(linha(QStringLiteral("SELECT SITUACAO || '|' || FORNECEDOR || '|' || CAST(TOTAL AS NUMERIC(9,2)) FROM COMPRA "
                                   "WHERE COMPRA = %1").arg(compra)),
              QStringLiteral("S|%1|900.00").arg(fornecedor));
    // the approval took the goods in and wrote the payable
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
              QStringLiteral("46"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(TOTAL AS NUMERIC(9,2)) FROM PAGAR WHERE COMPRA = %1").arg(compra)),
              QStringLiteral("900.00"));

    // the supplier's invoice typed from the purchase order: the order's
    // number fills the supplier, carrier, transaction and plan; the NF-e's
    // model and series of the first run; the order's lines taken in; the
    // closing totals, F5, and the approval from the tools menu
    Dialogs::script({});
    int entrada = 0;
    {
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("H - Lançamento - NF - Entrada")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TLCT_NFENTRADA &>(d.form());
            d.key(Qt::Key_F2);
            ASSERT_EQ(f.Dados().State(), DataSetState::Insert) << vistos().toStdString();
            entrada = f.NumeroAtual();
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbCompra"));
            d.type(QString::number(compra));
            d.key(Qt::Key_Return);
            ClientDataSet &t = f.Dados();
            EXPECT_EQ(t.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(), fornecedor) << vistos().toStdString();
            EXPECT_EQ(t.FieldByName(QStringLiteral("TRANSACAO")).AsInteger(), 2);
            retipar(d, QStringLiteral("dbNF"), QStringLiteral("4321"));
            retipar(d, QStringLiteral("dbModelo"), QString::number(
                scalar(QStringLiteral("SELECT CODIGO FROM MODELO WHERE TRIM(MODELO) = '55'")).toInt()));
            retipar(d, QStringLiteral("dbSerie"), QStringLiteral("1"));
            retipar(d, QStringLiteral("dbEntrada"), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
            // Enter at the carrier offers the order's lines
            Dialogs::script({Dialogs::Yes});
            d.focus(QStringLiteral("dbTransportador"));
            d.key(Qt::Key_Return);
            EXPECT_TRUE(vistos().contains(QStringLiteral("Deseja incluir os Produtos da Compra na Nota Fiscal")))
                << vistos().toStdString();
            ASSERT_EQ(f.ITEM().RecordCount(), 1) << vistos().toStdString();
            EXPECT_EQ(f.ITEM().FieldByName(QStringLiteral("CFOP")).AsInteger(), 1102);
            EXPECT_EQ(f.ITEM().FieldByName(QStringLiteral("TOTAL")).AsDecimal(), Decimal(900));
            retipar(d, QStringLiteral("dbTotalProdutos"), QStringLiteral("900"));
            retipar(d, QStringLiteral("dbTotal"), QStringLiteral("900"));
            Dialogs::script({});
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
            // "B - Aprovar" of the tools menu the save opened
            peloMenu(d, f.MNUFerramentas, Qt::Key_B);
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed(), QStringLiteral("S"))
                << vistos().toStdString();
            d.key(Qt::Key_F9);
        });
    }
    ASSERT_GT(entrada, 0);
    EXPECT_EQ(linha(QStringLiteral("SELECT NF || '|' || COMPRA || '|' || FORNECEDOR || '|' || SITUACAO || '|' || "
                                   "CAST(TOTAL AS NUMERIC(9,2)) FROM NF_ENTRADA WHERE NUMERO = %1").arg(entrada)),
              QStringLiteral("4321|%1|%2|S|900.00").arg(compra).arg(fornecedor));
    // the purchase counted once: the order already took the goods in and owes the supplier
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
              QStringLiteral("46"));
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) || '|' || CAST(SUM(TOTAL) AS NUMERIC(9,2)) FROM PAGAR WHERE FORNECEDOR = %1")
                        .arg(fornecedor)),
              QStringLiteral("1|900.00"));
}

// A month of a firm the first run made, by keys only: its legal
// representative, its accountant and the company's NF-e and NFC-e settings
// typed in their registers; a counter sale with its NFC-e authorised by the
// fake authority on loopback and its receivable settled into the cash
// account; a service order from its intake to its service invoice, the
// registers it needs made from their searches; a production order of the
// plant approved, its box label and the day's batch of its output, the
// stock up by the output once; the month's period chosen, a hand journal
// entry of the owners' money into the cash account, the balance sheet
// printed with the amounts of its groups, the month's assessment run from
// SPED Fiscal and SPED Fiscal of the month written with the service
// invoice in it.
TEST_F(PrimeiroDia, AMonthByKeys)
{
    instalacao_ = std::make_unique<InstalacaoDoTeste>(PastaInstalacaoDoTeste());
    Deployment::ensure(instalacao_->pasta());
    Deployment::load(instalacao_->pasta());
    QTemporaryDir drive;
    Deployment::current().setDriveCRoot(drive.filePath(QStringLiteral("c")));
    RegistrarFormulariosEscritaFiscal();
    RegistrarFormulariosNFCe();
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    const QDate hoje = QDate::currentDate();

    // the firm's legal representative and its accountant, of the company's
    // city, typed in their registers; then the company register: the address, the NF-e's homologation
    // environment and test certificate, the NFC-e's environment and the
    // taxpayer's security code, and the accountant; the authority the fake
    // one on loopback
    const int responsavel = cadastrarResponsavel();
    const int contador = cadastrarContador();
    if (HasFatalFailure())
        return;
    ajustarEmpresa(responsavel, contador);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });

    // a counter sale: the order typed, closed and approved, its NFC-e by
    // Ctrl+E, confirmed, sent to the authority and authorised
    int cliente = 0, produto = 0;
    cadastrarClienteEProduto(cliente, produto);
    if (HasFatalFailure())
        return;
    int pedido = 0;
    bool autorizada = false;
    digitarPedido(cliente, produto, pedido, [&](FormDriver &d, TLCT_VENDA &f) {
        f.MNURapido->hide();
        f.activateWindow();
        d.processEvents();
        const auto transmitir = [&](FormDriver &e) {
            auto registro = [&] { return e.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText(); };
            e.focus(QStringLiteral("cmdTransmitir"));
            e.key(QStringLiteral("cmdTransmitir"), Qt::Key_Space);
            autorizada = registro().endsWith(QStringLiteral("NFe Autorizada !!!"));
            EXPECT_TRUE(autorizada) << registro().toStdString();
            e.key(Qt::Key_Escape);
        };
        // the number confirmed with Enter where it is asked
        FormDriver::onNextModal([&](FormDriver &c) {
            if (!c.form().findChild<QLineEdit *>(QStringLiteral("txtProxima")))
                return transmitir(c);
            FormDriver::onNextModal(transmitir);
            c.focus(QStringLiteral("txtProxima"));
            c.key(Qt::Key_Return);
        });
        Dialogs::script({Dialogs::Yes});
        // the button's shortcut clicks it as a key does, a moment later
        d.key(Qt::Key_E, Qt::ControlModifier);
        QTest::qWaitFor([] { return Dialogs::shownTexts().size() > 0; }, 2000);
        EXPECT_TRUE(vistos().contains(QStringLiteral("Confirma a NFCe ?"))) << vistos().toStdString();
    });
    ASSERT_GT(pedido, 0);
    EXPECT_TRUE(autorizada) << vistos().toStdString();
    EXPECT_EQ(linha(QStringLiteral("SELECT TRIM(M.MODELO) || '|' || S.NFESTATUS || '|' || CAST(S.TOTAL AS NUMERIC(9,2)) "
                                   "FROM NF_SAIDA S JOIN MODELO M ON M.CODIGO = S.MODELO WHERE S.EMPRESA = 1 AND S.PEDIDO = %1")
                        .arg(pedido)),
              QStringLiteral("65|100|60.00"));
    // the sale took its goods out of the stock
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
              QStringLiteral("-4"));

    // the customer pays the sale's receivable: settled into the cash
    // account, the first run's "CAIXA" of chart account 3.1
    const int fatura = scalar(QStringLiteral("SELECT MIN(PA.FATURA) FROM RECEBER_PARCELA PA JOIN RECEBER R ON "
                                             "R.RECEBER = PA.RECEBER WHERE R.EMPRESA = 1 AND R.PEDIDO = %1").arg(pedido))
                           .toInt();
    ASSERT_GT(fatura, 0) << vistos().toStdString();
    receber(fatura, QStringLiteral("60,00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(VALOR_RECEBIDO AS NUMERIC(9,2)) FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura)),
              QStringLiteral("60.00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(TRIM(CC.DESCRICAO) || '|' || TRIM(P.CONTA) || '|' || CAST(C.CREDITO AS NUMERIC(9,2))) "
                                   "FROM CAIXA C JOIN CONTA_CORRENTE CC ON CC.CODIGO = C.CONTA_CORRENTE "
                                   "JOIN PLANO_CONTAS P ON P.CODIGO = CC.PLANO_CONTAS WHERE C.EMPRESA = 1")),
              QStringLiteral("CAIXA|3.1|60.00"));

    // a service order from its intake to its service invoice
    int os = 0;
    ordemDeServico(cliente, os);
    if (HasFatalFailure())
        return;
    // the service invoice of model 55 after the NFC-e's model 65, its total
    // the service's, its line of a service CFOP; the receivable of the order
    EXPECT_EQ(linha(QStringLiteral("SELECT TRIM(M.MODELO) || '|' || S.NF || '|' || CAST(S.TOTAL AS NUMERIC(9,2)) FROM NF_SAIDA S "
                                   "JOIN MODELO M ON M.CODIGO = S.MODELO WHERE S.EMPRESA = 1 AND S.OS = %1")
                        .arg(os)),
              QStringLiteral("55|1|150.00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(V.CFOP || '|' || CAST(V.VALOR AS NUMERIC(9,2))) FROM NF_SAIDA_SERVICO V "
                                   "JOIN NF_SAIDA S ON S.EMPRESA = V.EMPRESA AND S.NUMERO = V.NUMERO WHERE S.OS = %1")
                        .arg(os)),
              QStringLiteral("5933|150.00"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(SUM(TOTAL) AS NUMERIC(9,2)) FROM RECEBER WHERE EMPRESA = 1 AND OS = %1").arg(os)),
              QStringLiteral("150.00"));

    // the plant's production order for stock and the day's batch of its
    // output: the stock goes up by the output once
    CriarDMGrafica();
    CriarDMProducao();
    int op = 0, lote = 0;
    ordemDeProducao(cliente, produto, op);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
              QStringLiteral("96"));
    loteDaOrdem(produto, op, lote);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(linha(QStringLiteral("SELECT P.SITUACAO || '|' || I.PRODUTO || '|' || CAST(I.QTD AS INTEGER) || '|' || "
                                   "I.ORDEM_PRODUCAO FROM PRODUCAO P JOIN PRODUCAO_ITEM I ON I.EMPRESA = P.EMPRESA AND "
                                   "I.PRODUCAO = P.PRODUCAO WHERE P.EMPRESA = 1 AND P.PRODUCAO = %1")
                        .arg(lote)),
              QStringLiteral("S|%1|100|%2").arg(produto).arg(op));
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
              QStringLiteral("96"));

    // the month's period: this month, confirmed with Enter on OK
    Dialogs::script({});
    {
        pelaBarra({QStringLiteral("Contador"), QStringLiteral("O - Selecionar Competência")}, [&](FormDriver &d) {
            EXPECT_EQ(d.focusedName(), QStringLiteral("cboMes"));
            d.key(Qt::Key_Tab);
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtAno"));
            d.key(Qt::Key_Tab);
            EXPECT_EQ(d.focusedName(), QStringLiteral("cmdOK"));
            d.key(Qt::Key_Return);
            EXPECT_FALSE(d.isOpen()) << vistos().toStdString();
        });
    }
    EXPECT_EQ(MesCompetencia, QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')));
    EXPECT_EQ(AnoCompetencia, QString::number(hoje.year()));


    // the owners' money into the cash account: a hand journal entry, its
    // accounts those of the chart the first run installs
    const int caixa = scalar(QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CONTA = '3.1'")).toInt();
    const int receitas = scalar(QStringLiteral("SELECT CODIGO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CONTA = '1.2'")).toInt();
    ASSERT_GT(caixa, 0);
    ASSERT_GT(receitas, 0);
    Dialogs::script({});
    {
        pelaBarra({QStringLiteral("Lançamentos"), QStringLiteral("L - Lançamento - Contabilidade")}, [&](FormDriver &d) {
            auto &f = dynamic_cast<TfrmContabilidade &>(d.form());
            d.key(Qt::Key_F2);
            // "Conta Débito" is the edit dbContaCredito, "Conta Crédito" dbContaDebito
            retipar(d, QStringLiteral("dbContaCredito"), QString::number(caixa));
            retipar(d, QStringLiteral("dbContaDebito"), QString::number(receitas));
            retipar(d, QStringLiteral("dbValor"), QStringLiteral("1000,00"));
            retipar(d, QStringLiteral("dbHistorico"), QStringLiteral("APORTE DOS SOCIOS"));
            d.key(Qt::Key_F5);
            EXPECT_EQ(f.estado(), TfrmContabilidade::Estado::Navegando) << vistos().toStdString();
            d.key(Qt::Key_F9);
        });
    }
    EXPECT_TRUE(vistos().contains(QStringLiteral("gravado !"))) << vistos().toStdString();
    EXPECT_EQ(linha(QStringLiteral("SELECT CONTA_DEVEDORA || '|' || CONTA_CREDORA || '|' || CAST(VALOR AS NUMERIC(9,2)) "
                                   "FROM CONTABIL WHERE EMPRESA = 1 AND HISTORICO = 'APORTE DOS SOCIOS'")),
              QStringLiteral("%1|%2|1000.00").arg(caixa).arg(receitas));
    // beside the receipt's own entry into the cash account
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(CONTA_DEVEDORA || '|' || CAST(VALOR AS NUMERIC(9,2))) FROM CONTABIL "
                                   "WHERE EMPRESA = 1 AND HISTORICO IS DISTINCT FROM 'APORTE DOS SOCIOS'")),
              QStringLiteral("%1|60.00").arg(caixa));

    // the balance sheet of the month: the period typed, "Balanço
    // Patrimonial" picked with the arrow, printed by Enter on "Imprimir"
    Dialogs::script({});
    QStringList balanco;
    {
        pelaBarra({QStringLiteral("Relatórios"), QStringLiteral("Q - Relatório - Contabilidade"),
                   QStringLiteral("E - Balanço Patrimonial")},
                  [&](FormDriver &d) {
            auto &f = dynamic_cast<TRELBALANCO_PATRIMONIAL &>(d.form());
            const QDate inicio(hoje.year(), hoje.month(), 1);
            retipar(d, QStringLiteral("txtDTInicio"), inicio.toString(QStringLiteral("ddMMyyyy")));
            retipar(d, QStringLiteral("txtDTFinal"), inicio.addMonths(1).addDays(-1).toString(QStringLiteral("ddMMyyyy")));
            d.focus(QStringLiteral("chkBalancete"));
            d.key(Qt::Key_Right);
            EXPECT_TRUE(f.chkBalanco->isChecked());
            d.focus(QStringLiteral("cmdImprimir"));
            d.key(Qt::Key_Return);
            for (const ReportPage &p : f.RELATORIO.Documento().pages)
                for (const QString &l : p.lines())
                    if (!l.trimmed().isEmpty())
                        balanco << l.simplified();
            d.key(Qt::Key_Escape);
        });
    }
    // each group with its amount, the owners' 1,000 and the sale's 60 (the
    // chart the first run installs has its accounts at the first level,
    // shown in their groups' totals)
    const auto temLinha = [&](const QString &inicio, const QString &valor) {
        for (const QString &l : std::as_const(balanco))
            if (l.startsWith(inicio) && l.contains(valor))
                return true;
        return false;
    };
    EXPECT_TRUE(temLinha(QStringLiteral("TOTAL DO DISPONIBILIDADES"), QStringLiteral("1.060,00")))
        << balanco.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(temLinha(QStringLiteral("TOTAL DO RECEITAS"), QStringLiteral("-1.060,00")))
        << balanco.join(QLatin1Char('\n')).toStdString();

    // SPED Fiscal of the month: the company by Enter, the year by Enter and
    // the month's assessment asked for there: its dates by Tab and Enter,
    // Enter on its OK; then Enter on OK; the file in the folder of the
    // settings
    Dialogs::script({Dialogs::Yes});
    QString arquivo;
    bool apurou = false;
    {
        peloTile("cmdSpedFiscal", [&](FormDriver &d) {
            auto &f = dynamic_cast<TfrmSPEDFiscal &>(d.form());
            d.focus(QStringLiteral("txtEmpresa"));
            d.key(Qt::Key_Return);
            FormDriver::onNextModal([&](FormDriver &a) {
                EXPECT_EQ(a.form().objectName(), QStringLiteral("TfrmProcessarImposto"));
                EXPECT_EQ(a.focusedName(), QStringLiteral("txtDTInicial"));
                EXPECT_EQ(a.find<QLineEdit>(QStringLiteral("txtDTInicial"))->text(),
                          QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
                a.key(Qt::Key_Tab);
                EXPECT_EQ(a.focusedName(), QStringLiteral("txtDTFinal"));
                a.key(Qt::Key_Return); // the dates confirmed: OK is on
                EXPECT_EQ(a.focusedName(), QStringLiteral("cmdOK"));
                a.key(Qt::Key_Return);
                apurou = !a.isOpen();
            });
            d.focus(QStringLiteral("txtAno"));
            d.key(Qt::Key_Return);
            EXPECT_TRUE(apurou) << vistos().toStdString();
            EXPECT_TRUE(vistos().contains(QStringLiteral("Concluído !!!"))) << vistos().toStdString();
            d.focus(QStringLiteral("cmdOK"));
            d.key(Qt::Key_Return);
            arquivo = f.txtPasta->text().trimmed() + QLatin1Char('/') + f.txtArquivo->text();
        });
    }
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluido")) << vistos().toStdString();
    EXPECT_TRUE(QFile::exists(Deployment::current().mapTypedPath(arquivo))) << arquivo.toStdString();
    // its documents: the NFC-e alone, the service invoice kept by the
    // municipal books
    {
        QFile sped(Deployment::current().mapTypedPath(arquivo));
        ASSERT_TRUE(sped.open(QIODevice::ReadOnly));
        QStringList modelos;
        for (const QByteArray &l : sped.readAll().split('\n'))
            if (l.startsWith("|C100|"))
                modelos << QString::fromLatin1(l.split('|').value(5));
        EXPECT_EQ(modelos, QStringList{QStringLiteral("65")});
    }
    // the assessment's ICMS row of the month holds the sale
    EXPECT_EQ(linha(QStringLiteral("SELECT CAST(SAIDA_VLRCONTABIL AS NUMERIC(9,2)) FROM IMPOSTO_APURACAO WHERE EMPRESA = 1 "
                                   "AND MES = %1 AND ANO = %2 AND IMPOSTO = 1")
                        .arg(hoje.month())
                        .arg(hoje.year())),
              QStringLiteral("60.00"));
}

} // namespace
