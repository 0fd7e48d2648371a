// The money of one sale driven by keys along its forms: the order typed on
// the order form (customer, two items, the closing's freight) and approved,
// invoiced by its NFe action (10 % IPI on the products), the NF-e sent on its
// emission form to the fake authority on loopback and authorised with the
// invoice's total in its duplicates and payment; the title form gives its
// three instalments the SICOOB setup and previews a slip; the remittance
// form lists them at the invoice's amounts and writes the file that records
// them as sent; a return written in the bank's layout (one paid late with
// interest, one early with a discount, each with the bank's fee) is read on
// the same form's return page and confirmed; the third is settled by hand
// on the settlement form with a discount. At every step the amounts are read
// back: order, receivable, instalments, the sale's entry, the NF-e, the
// file's records, the settlements, the cash book and the journal.
#include "banking/files/sicoob_form.h"
#include "invoicing/order_invoicing_flow.h"
#include "receivables/receivables_registration.h"
#include "receivables/settlement_form.h"
#include "receivables/title_form.h"
#include "sales/order_form.h"

#include "bank_file_db.h"
#include "sicoob_return_file.h"
#include "tests/invoicing/order_invoicing/invoicing_seed.h"
#include "tests/invoicing/order_invoicing/neighbour_forms.h"
#include "tests/registers/register_fixture.h"
#include "tests/support/fake_authority_fixture.h"
#include "tests/support/main_module_db.h"

#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/transmission.h"

#include "banking/slipkit/slip_title.h"
#include "core/access/user_data_module.h"
#include "core/forms/search_form.h"
#include "core/kernel/startup.h"
#include "core/ui/form_driver.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace
{


class MoneyRoadForms : public ComAutoridadeFalsa<BankFileFormDb>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa::SetUp();
        if (HasFatalFailure())
            return;
        // the forms of the sale and of the invoicing, as the program has them
        RegistrarCadastrosContabeis();
        RegistrarFormulariosCadastros();
        RegistrarFormulariosClientes();
        RegistrarFormulariosCaixa();
        RegistrarFormulariosProdutos();
        RegistrarFormulariosVendas();
        RegistrarFormulariosFaturamento();
        RegistrarFormulariosReceber();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        EmpresaUF = QStringLiteral("PR");
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        dmu_ = std::make_unique<TDMUsuario>();
        DMUsuario = dmu_.get();
        // the NF-e form the order's action opens notes the invoice it was handed
        FormularioVizinho::registrar({"TfrmSPEDNFe"}, abertos_);
        // what the NF-e carries of the company and the customer, and the
        // test certificate
        for (const char *sql : {
                 "UPDATE OR INSERT INTO PAISES (CODIGO, DESCRICAO, BANCO_CENTRAL) VALUES (1, 'BRASIL', 1058) "
                 "MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('PR', 41, 1, 'PARANA') "
                 "MATCHING (ESTADO)",
                 "UPDATE OR INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (1, 4106902, 'CURITIBA', 41) "
                 "MATCHING (CODIGO)",
                 "UPDATE EMPRESA SET NUMERO = 100, DDD_FONE = 41, FONE = '32251234', INSCRICAO = '9012345678', "
                 "ENQUADRAMENTO = '02 - NORMAL', INDICE_SIMPLES = 0, NFE_AMBIENTE = '2 - HOMOLOGACAO', "
                 "NFE_EMISSOR = 'PR', NFE_VERSAO = '4.00', NFE_WS = 'SP' WHERE EMPRESA = 1",
                 "UPDATE CLIENTE SET INSCRICAO = '90876543-21', DDD = 41, FONEI = '3030-1010' WHERE CLIENTE = 10",
             })
            exec(QString::fromLatin1(sql));
        exec(QStringLiteral("UPDATE EMPRESA SET NFE_CERTIFICADO = '%1' WHERE EMPRESA = 1").arg(pki_->nomeCertificado()));
        DefinirConfirmacaoNota([] { return true; });
        espera_ = new TProcessando;
        Processando = espera_;

        semente::faturamento(dm.CONEXAO);
        for (int p = 1; p <= 2; ++p)
            semente::produto(dm.CONEXAO, p);
        exec(QStringLiteral("UPDATE PRODUTO SET CODIGO_NCM = '12345678'"));
        // a regime-normal company's NF-e of today carries the IBS and CBS of its tax sets
        exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '000', CCLASSTRIB = '000001'"));
        // the ground's other titles of the customer fall due after today,
        // so no overdue instalment holds the new order back
        exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VENCIMENTO = DATEADD(30 * PARCELA DAY TO CURRENT_DATE)"));
        // three instalments; the species' own setup is not the SICOOB one,
        // which the title form gives them
        exec(QStringLiteral("UPDATE FORMAPGTO SET PARCELAS = 3"));
        // the customer's defaults the new order copies: the posting sale
        exec(QStringLiteral("UPDATE OR INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME') MATCHING (MARCA)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN') MATCHING (MEDIDA)"));
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                            "VALUES (1, 'J', 'PROPRIO', 'RUA C', 'CENTRO', '80.000-000', 7)"));
        exec(QStringLiteral("UPDATE CLIENTE SET ATIVO = 'S', TRANSACAO = %1, FORMAPGTO = 1, ESPECIE = 1, VENDEDOR = 1, "
                            "TRANSPORTADOR = 1 WHERE CLIENTE = 10")
                 .arg(semente::kTransacaoContabil));
    }
    void TearDown() override
    {
        TfrmSPEDNFe::DefinirAjustesComponente({});
        Processando = nullptr;
        delete espera_;
        DefinirConfirmacaoNota({});
        DMUsuario = nullptr;
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        BankFileFormDb::TearDown();
    }
    static void menu(TLCT_VENDA &f, const char *acao)
    {
        f.MNURapido->hide();
        auto *a = f.findChild<QAction *>(QString::fromLatin1(acao));
        ASSERT_NE(a, nullptr) << acao;
        a->trigger();
        f.MNURapido->hide();
    }
    // a product code typed into the new item's cell, then its quantity
    static void item(FormDriver &d, const char *codigo, const char *qtd)
    {
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgITEM"));
        d.type(QString::fromLatin1(codigo));
        d.key(Qt::Key_Return);
        d.type(QString::fromLatin1(qtd));
        d.key(Qt::Key_Return);
    }
    Decimal valor(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    QString doPedido(const char *sql) const { return QString::fromLatin1(sql).arg(pedido_); }
    Decimal saldoCaixa()
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE EMPRESA = 1 AND "
                                    "CONTA_CORRENTE = 1"));
    }
    Decimal saldoDiarioBanco()
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN CONTA_DEVEDORA = 300 THEN VALOR ELSE 0 END) - "
                                    "SUM(CASE WHEN CONTA_CREDORA = 300 THEN VALOR ELSE 0 END), 0) FROM CONTABIL "
                                    "WHERE EMPRESA = 1"));
    }
    Decimal diario(int devedora, int credora)
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM CONTABIL WHERE EMPRESA = 1 AND "
                                    "CONTA_DEVEDORA = %1 AND CONTA_CREDORA = %2")
                         .arg(devedora)
                         .arg(credora));
    }
    // a button pressed from the keyboard: it takes the focus, then Space
    static void pressionar(FormDriver &d, const char *botao)
    {
        d.focus(QString::fromLatin1(botao));
        d.key(QString::fromLatin1(botao), Qt::Key_Space);
    }
    // a field's text typed over
    static void substituir(FormDriver &d, const char *campo, const QString &texto)
    {
        d.focus(QString::fromLatin1(campo));
        d.find<QLineEdit>(QString::fromLatin1(campo))->selectAll();
        d.type(texto);
    }
    static QString vistos() { return Dialogs::shownTexts().join(QLatin1Char('|')); }

    std::unique_ptr<TDMUsuario> dmu_;
    TProcessando *espera_ = nullptr;
    QStringList abertos_;
    int pedido_ = 0;
};

struct Parcela {
    int fatura;
    Decimal valor;
};

} // namespace

TEST_F(MoneyRoadForms, TheInvoiceTotalTravelsThroughRemittanceAndReturnIntoTheBooks)
{
    const QDate hoje = QDate::currentDate();
    int numero = 0;
    Decimal vNF;
    UsuarioSuper = QStringLiteral("S");
    TLCT_VENDA venda;
    FormDriver::run(venda, [&](FormDriver &d) {
        // 1. the order by keys: F2, the customer picked with F1, 3 x product 1
        // and 4 x product 2 at 10.00, saved with F5
        d.key(Qt::Key_F2);
        ASSERT_EQ(venda.Dados().State(), DataSetState::Insert);
        pedido_ = PedidoSelecionado;
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(venda.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 10);
        d.focus(QStringLiteral("dbTabelaPreco"));
        d.key(Qt::Key_Return);
        item(d, "1", "3");
        d.key(Qt::Key_Insert);
        item(d, "2", "4");
        d.key(Qt::Key_F5);
        ASSERT_EQ(venda.Dados().State(), DataSetState::Browse) << vistos().toStdString();

        // the closing: 5.00 freight typed and saved
        FormDriver::onNextModal([](FormDriver &c) {
            c.key(Qt::Key_F3);
            c.type(QStringLiteral("dbFrete"), QStringLiteral("5"));
            c.key(Qt::Key_F5);
        });
        menu(venda, "MNUFechamento");
        EXPECT_EQ(venda.Dados().FieldByName(QStringLiteral("TOTAL")).AsDecimal(), dec("75"));

        // approved: the receivable at the order's total, the sale posted
        menu(venda, "MNUAprovar");
        ASSERT_EQ(venda.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S"))
            << vistos().toStdString();
        EXPECT_EQ(valor(doPedido("SELECT TOTAL FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1")), dec("75"));

        // 2. the order's NFe action writes the invoice: 10 % IPI on the
        // products; the receivable and the sale's entry follow the invoice
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &) {});
        menu(venda, "acNFe");
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Deseja gerar nota NFe ?"))) << vistos().toStdString();
        numero = int(dbvalue::toInt(scalar(doPedido("SELECT NUMERO FROM NF_SAIDA WHERE EMPRESA = 1 AND PEDIDO = %1"))));
        ASSERT_GT(numero, 0);
        EXPECT_EQ(abertos_, QStringList{QStringLiteral("TfrmSPEDNFe:%1").arg(numero)});
    });
    ASSERT_GT(numero, 0);
    vNF = valor(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(numero));
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL_PRODUTO FROM NF_SAIDA WHERE NUMERO = %1").arg(numero)), dec("70"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FRETE FROM NF_SAIDA WHERE NUMERO = %1").arg(numero)), dec("5"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IPI FROM NF_SAIDA WHERE NUMERO = %1").arg(numero)), dec("7"));
    EXPECT_EQ(vNF, dec("82"));
    EXPECT_EQ(valor(doPedido("SELECT TOTAL FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1")), vNF);
    EXPECT_EQ(valor(doPedido("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = C.LANCAMENTO "
                             "WHERE P.EMPRESA = 1 AND P.PEDIDO = %1")),
              vNF);
    // the stock left once, with the approval
    EXPECT_EQ(valor(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 2")), dec("96"));

    // 3. the NF-e sent to the fake authority on its emission form and
    // authorised, billing the invoice's total in its instalments
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    NumeroNFSaida = numero;
    {
        TfrmSPEDNFe emissao;
        FormDriver::run(emissao, [&](FormDriver &d) {
            auto registro = [&] { return d.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText(); };
            pressionar(d, "cmdEnviar");
            EXPECT_TRUE(registro().contains(QStringLiteral("Validação OK !"))) << registro().toStdString();
            d.focus(QStringLiteral("cmdRecibo"));
            d.key(QStringLiteral("cmdRecibo"), Qt::Key_Space);
            EXPECT_TRUE(registro().endsWith(QStringLiteral("NFe Autorizada !!!"))) << registro().toStdString();
        });
    }
    const EstadoNFe autorizada = LerEstadoNFe(dm.CONEXAO, 1, numero);
    EXPECT_EQ(autorizada.status, 100);
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<vNF>82.00</vNF>"))) << autorizada.xml.toStdString();
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<vLiq>82.00</vLiq>"))) << autorizada.xml.toStdString();
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<vDup>27.34</vDup>"))) << autorizada.xml.toStdString();
    EXPECT_EQ(autorizada.xml.count(QStringLiteral("<vDup>27.33</vDup>")), 2);
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<tPag>15</tPag><vPag>82.00</vPag>"))) << autorizada.xml.toStdString();

    // 4. the slips: the title form gives the instalments the SICOOB setup
    // 2 picked in its search, and its preview draws the first slip
    const int receber = int(dbvalue::toInt(scalar(doPedido("SELECT RECEBER FROM RECEBER WHERE EMPRESA = 1 AND "
                                                           "PEDIDO = %1"))));
    ReceberSelecionado = receber;
    {
        TLCT_RECEBER f;
        FormDriver::run(f, [&](FormDriver &d) {
            f.MNURapido->hide();
            FormDriver::onNextModal([](FormDriver &p) {
                // Down through the list to the setup, Enter picks it
                p.focus(QStringLiteral("dbgPesquisa"));
                auto &s = static_cast<PesquisaBase &>(p.form());
                for (int i = 0; i < 5 && s.PESQUISA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger() !=
                                             semente_arquivos::kCobranca;
                     ++i)
                    p.key(QStringLiteral("dbgPesquisa"), Qt::Key_Down);
                ASSERT_EQ(s.PESQUISA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger(), semente_arquivos::kCobranca);
                p.key(Qt::Key_Return);
            });
            f.MNURapido->findChild<QAction *>(QStringLiteral("MNUGerarBoleto"))->trigger();
            f.PARCELA.First();
            Dialogs::script({});
            pressionar(d, "cmdBoleto");
            ASSERT_TRUE(f.gbTitulo1);
            EXPECT_EQ(f.gbTitulo1->ValorDocumento, dec("27.34"));
        });
    }
    std::vector<Parcela> parcelas;
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT FATURA, VALOR, BANCO, CODIGO_COBRANCA FROM RECEBER_PARCELA WHERE RECEBER = %1 "
                                "ORDER BY PARCELA")
                     .arg(receber));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 3);
        for (int i = 0; i < 3; ++i) {
            parcelas.push_back({int(dbvalue::toInt(q.value(QStringLiteral("FATURA"), i))),
                                dbvalue::toDecimal(q.value(QStringLiteral("VALOR"), i))});
            EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("BANCO"), i)), 756);
            EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CODIGO_COBRANCA"), i)), semente_arquivos::kCobranca);
        }
    }
    EXPECT_EQ(parcelas[0].valor, dec("27.34"));
    EXPECT_EQ(parcelas[1].valor, dec("27.33"));
    EXPECT_EQ(parcelas[2].valor, dec("27.33"));

    // 5. the remittance form by keys: the setup, the day of the sale, "&Gerar"
    const QString remessas = BankFileFormDb::pasta_.filePath(QStringLiteral("c/remessa"));
    {
        TfrmRemessa756 f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
            d.key(QStringLiteral("txtCodigo"), Qt::Key_Return);
            EXPECT_EQ(f.pnl_banco->text(), QStringLiteral("SICOOB CENTRO"));
            EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("7"));
            substituir(d, "txtDTInicial", hoje.toString(QStringLiteral("dd/MM/yyyy")));
            substituir(d, "txtDTFinal", hoje.toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(f.txtDTInicial->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
            d.key(QStringLiteral("txtDTFinal"), Qt::Key_Return);
            // only the sale's three, at the invoice's amounts
            ASSERT_EQ(f.dbgCobranca->rowCount(), 3);
            EXPECT_EQ(f.dbgCobranca->item(0, 4)->text(), QStringLiteral("27,34"));
            EXPECT_EQ(f.dbgCobranca->item(1, 4)->text(), QStringLiteral("27,33"));
            EXPECT_EQ(f.dbgCobranca->item(2, 4)->text(), QStringLiteral("27,33"));
            ASSERT_TRUE(f.cmdGerar->isEnabled());
            Dialogs::script({});
            pressionar(d, "cmdGerar");
            EXPECT_TRUE(vistos().contains(QStringLiteral("CNAB 400 GERADO !"))) << vistos().toStdString();
            EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("8"));
        });
    }
    const QString arquivoRemessa = QDir(remessas).filePath(QStringLiteral("remessa7.txt"));
    const QStringList linhasRemessa = RegistroFixo::LerLinhasArquivo(arquivoRemessa);
    ASSERT_EQ(linhasRemessa.size(), 5); // header, three titles, trailer
    // each detail: the bill and its amount as the bank will collect it
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RegistroFixo::Linha detalhe = sicoob400::Detalhe().ler(linhasRemessa[i + 1]);
        EXPECT_EQ(detalhe.numero("numero_documento"), parcelas[size_t(i)].fatura);
        EXPECT_EQ(detalhe.valor("valor"), parcelas[size_t(i)].valor);
    }
    EXPECT_EQ(remessa(), 8);
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR) FROM REMESSA_PARCELA WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2 "
                                   "AND REMESSA = 7")),
              vNF);
    for (const Parcela &p : parcelas) {
        SCOPED_TRACE(p.fatura);
        EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM REMESSA_PARCELA WHERE EMPRESA = 1 AND FATURA = %1")
                            .arg(p.fatura)),
                  p.valor);
    }

    // 6. the bank's return in its layout: the first late with 0.82 interest,
    // the second early with a 0.50 discount; 1.85 fee each
    const QByteArray f0 = QByteArray::number(parcelas[0].fatura), f1 = QByteArray::number(parcelas[1].fatura);
    const QString arquivoRetorno = BankFileFormDb::pasta_.filePath(QStringLiteral("retorno.ret"));
    retorno_teste::gravar(arquivoRetorno, retorno_teste::linhas({{f0.constData(), "06", "28.16", "0.82"},
                                                                 {f1.constData(), "06", "26.83", "0", "0.50"}}));
    {
        TfrmRemessa756 f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
            d.key(QStringLiteral("txtCodigo"), Qt::Key_Return);
            d.key(Qt::Key_Tab, Qt::ControlModifier); // the return page
            ASSERT_EQ(f.pgcPaginas->currentIndex(), 1);
            d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
            d.focus(QStringLiteral("txtConta"));
            d.key(QStringLiteral("txtConta"), Qt::Key_Return);
            d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
            d.focus(QStringLiteral("txtEspecie"));
            d.key(QStringLiteral("txtEspecie"), Qt::Key_Return);
            substituir(d, "txtArquivoRetorno", arquivoRetorno);
            EXPECT_EQ(f.txtArquivoRetorno->text(), arquivoRetorno);
            Dialogs::script({});
            pressionar(d, "cmdCarregar");
            EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << vistos().toStdString();
            ASSERT_EQ(f.Boleto->rowCount(), 2);
            EXPECT_EQ(f.Boleto->item(0, 11)->text().trimmed(), QStringLiteral("0,82"));
            // listed, nothing settled yet
            EXPECT_EQ(recebido(parcelas[0].fatura), Decimal());
            ASSERT_TRUE(f.cmdConfirmar->isEnabled());
            Dialogs::script({Dialogs::Yes});
            pressionar(d, "cmdConfirmar");
            EXPECT_TRUE(vistos().contains(QStringLiteral("2 baixado(s), 0 ignorado(s), 0 recusado(s)")))
                << vistos().toStdString();
        });
    }

    EXPECT_EQ(recebido(parcelas[2].fatura), Decimal());

    // 7. the third by hand on the settlement form: its amount offered, a
    // 0.33 discount typed, F5; the receipt, not the notice
    FaturaReceber = parcelas[2].fatura;
    {
        TBAIXA_RECEBER baixa;
        Dialogs::script({Dialogs::Yes, Dialogs::No});
        FormDriver::run(baixa, [&](FormDriver &d) {
            ASSERT_TRUE(baixa.inserindo());
            EXPECT_EQ(d.find<QLineEdit>("dbValorRecebido")->text(), QStringLiteral("27,33"));
            d.focus(QStringLiteral("dbDescontos"));
            d.find<QLineEdit>("dbDescontos")->selectAll();
            d.type(QStringLiteral("0,33"));
            d.key(Qt::Key_Return);
            d.key(Qt::Key_F5);
            EXPECT_FALSE(baixa.inserindo()) << vistos().toStdString();
        });
    }

    // 8. the settlements: every slip whole, the interest and the discounts
    // stored, the bank's fee with what the return settled
    const struct {
        const char *juros, *desconto, *tarifa, *noCaixa;
    } esperado[] = {{"0.82", "0", "1.85", "26.31"}, {"0", "0.50", "1.85", "24.98"}, {"0", "0.33", "0", "27.00"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(parcelas[i].fatura);
        EXPECT_EQ(recebido(parcelas[i].fatura), parcelas[i].valor);
        EXPECT_EQ(baixa(parcelas[i].fatura),
                  (std::vector<Decimal>{parcelas[i].valor, dec(esperado[i].juros), dec(esperado[i].desconto)}));
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(TARIFA, 0) FROM RECEBER_BAIXA WHERE FATURA = %1")
                            .arg(parcelas[i].fatura)),
                  dec(esperado[i].tarifa));
        // 9. the cash book: what came in for the title
        EXPECT_EQ(entradaNoCaixa(parcelas[i].fatura), dec(esperado[i].noCaixa));
    }
    const Decimal credito = vNF + dec("0.82") - dec("0.50") - dec("0.33") - dec("3.70");
    EXPECT_EQ(credito, dec("78.29"));
    EXPECT_EQ(saldoCaixa(), credito);

    // 10. the journal: the bank's account moved as the cash book, the
    // discounts and the fees as expenses against it, the interest as income
    EXPECT_EQ(saldoDiarioBanco(), saldoCaixa());
    EXPECT_EQ(diario(semente_baixa::kPlanoDesconto, semente_baixa::kPlanoCaixa), dec("0.83"));
    EXPECT_EQ(diario(semente_baixa::kPlanoTarifa, semente_baixa::kPlanoCaixa), dec("3.70"));
    EXPECT_EQ(diario(semente_baixa::kPlanoCaixa, semente_baixa::kPlanoJuro), dec("0.82"));
}
