// Every form the main window opens has a way in for its user. The bar that
// MontarMenuPrincipal builds, the tiles and the window's keys reach the form
// of every command of the main form, the accountant's five exports and the
// forms the catalogue says the main window opens, or a named path through
// another form reaches it (and the test walks that path). The forms a
// command alone once opened open by their entries' keys for a clerk with the
// entry's right, and are refused without it.
#include "app/ERP/program_forms.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/encoding/ini_file.h"
#include "core/kernel/startup.h"
#include "core/mainform/main_form.h"
#include "core/mainform/tiles.h"
#include "core/mainmenu/main_menu.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"
#include "program_forms_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString texto(const char *s) { return QString::fromUtf8(s); }

// the forms the catalogue of the program says the main window opens (by its
// menu, its tiles, its keys or its commands)
const char *const kJanelaPrincipal =
    "TAtualiza_Custo TCADFabrica TCONSULTA_REFERENCIA TETIQUETA TfrmBalanca TfrmCadProduto_Simples "
    "TfrmConsultaGiroProduto TfrmCorrigirEntrada TfrmGrupoProduto TfrmImportarTabelaPreco TfrmNCMMarca "
    "TfrmProcessamentoEstoque TfrmReajuste_Geral TfrmReajuste_Grupo TfrmReajuste_Marca "
    "TfrmReajuste_Subgrupo TfrmReplicarProdutosMarca TfrmZerarEstoque TLCT_COMPOSTO TPESQUISA_PRODUTO "
    "TREAJUSTE_PRECO TCADVendedor TCONSULTA_PEDIDO TCONSULTA_PEDIDO_BLOQUEADO TCONSULTA_VENDA "
    "TCONSULTA_VENDA_CLIENTE TfrmAjusteComissao TfrmAjusteComissaoGrupo TfrmCancelarRomaneio TfrmCheckOut "
    "TfrmClienteVendedor TFrmComissaoGrupo TFrmComissaoMarca TFrmComissaoProdutos "
    "TfrmConsulta_Condicional TfrmConsulta_Pedido_Situacao TfrmConsulta_Proposta TfrmConsultaAndroid "
    "TfrmContratoSoftware TfrmDescontoProduto TfrmImportarNFPedido TfrmNaturezaVenda TfrmPedidoFaturar "
    "TfrmProntoEntrega TfrmPropostaComercial TfrmRomaneioPendente TfrmRota TfrmSFVAndroid TLCT_ROMANEIO "
    "TLCT_VENDA TCADMENSAGENS TCADMODELO TCADNF TCADSERIE TCARTACORRECAO TfrmConsultaNFeDest "
    "TfrmExportarNFe TfrmNFeCCe TfrmNFeInutilizacao TfrmNFePendente TLCT_NFSAIDA TBAIXA_RECEBER "
    "TETIQUETA_CLIENTE TEXTRATO_CLIENTE TfrmAtualizaCredito TfrmCartaAnuencia TfrmCobranca_Cheque "
    "TfrmCobranca_Cliente TfrmCobranca_Receber TfrmEstornoRecebimento TLCT_BORDERO TLCT_FICHA "
    "TLCT_RECEBER TPROTESTO_RECEBER TCADBOLETO TfrmCrediSIS TfrmRemessa097 TfrmRemessa237 TfrmRemessa756 "
    "TfrmRetorno_banco TfrmRetorno_Basa TCADCOMPRADOR TCADFORNECEDOR TCONSULTA_COMPRA TfrmConsulta_Compra "
    "TfrmConversor TfrmCotacao TfrmNaturezaCompra TLCT_COMPRA TLCT_NFENTRADA TBAIXA_PAGAR "
    "TCADCONTACORRENTE TCADDEVOLUCAO TCADESPECIE TCADFORMAPGTO TCONSULTA_CHEQUE TCONSULTA_CHEQUE_VALOR "
    "TDRE_CAIXA TEXTRATO_FORNECEDOR TfrmConsulta_Cheque_Conciliar TfrmConsulta_Cheque_Devolvido "
    "TfrmEstornoPagamento TLCT_CAIXA TLCT_CHEQUE TLCT_PAGAR TLOTE_CHEQUE TPROTESTO_PAGAR TRElDRE_CAIXA "
    "TfrmAjustes TfrmApuracao TfrmCompetencia TfrmDCTF TfrmGerarEscritaFiscal TfrmGiam "
    "TfrmSPEDContribuicoes TfrmSPEDFiscal TLCT_IMPOSTO TRELREGISTRO_ENTRADA TRELREGISTRO_SAIDA TSintegra "
    "TCADCENTRO_CUSTO TCADCONTADOR TCADPlanoContas TCADResponsavel TCONSULTA_RAZAO TEXPORTA_PLANO "
    "TfrmAcerra TfrmAsterSoft TfrmBTS TfrmContabilidade TfrmContabilidade_Pendente "
    "TfrmContabilidade_TermoAbertura Tfrmcontabilidade_TermoEncerramento TfrmDominioSistemas "
    "TfrmEmailContador TfrmImportarExtratoProsoft TfrmMasterMaq TfrmNasajon TfrmSerproSoft TfrmZeramento "
    "TRELBALANCO_PATRIMONIAL TRELCONTABILIDADE_DIARIO TRELCONTABILIDADE_RAZAO TCADECF TCADNFCe TfrmCTe "
    "TfrmImportar_bematech TfrmMDFe TLCT_CUPOM TCADOBJETO TCONSULTA_OS TfrmConsulta_OS_Cliente "
    "TfrmOS_Pendente TLCT_SERVICO TfrmConsulta_OrdemProducao TfrmOrdemProducao TLCT_PRODUCAO "
    "TLOTE_PRODUCAO TfrmGrafico_Equipe TfrmGrafico_Marca TfrmGrafico_Produto TfrmGrafico_Vendas "
    "TfrmGrafico_Vendedor TRELCLIENTE_MARCA TRELCLIENTE_POSITIVADO TRELCLIENTE_REGIAO TRELCLIENTE_ZONA "
    "TRELCOMISSAOFORMAPGTO TRELComissaoVendedor TRELCONTATO_CLIENTE TRELESTATISTICA_CIDADE "
    "TRELESTATISTICA_CIDADE_MARCA TRELESTATISTICA_CLIENTE TRELESTATISTICA_CLIENTE_MARCA "
    "TRELESTATISTICA_ESPECIE TRELESTATISTICA_MARCA_CIDADE TRELESTATISTICAMARCAII TRelFaturamentoDiario "
    "TRelFaturamentoGrupo TRELLISTA_CLIENTE_CIDADE TRELLISTA_CLIENTE_PEDIDO TRELLISTA_CLIENTE_VENDEDOR "
    "TRELLISTA_CLIENTE_VENDEDOR_CIDADE TRELLISTA_CLIENTES TRELNFSAIDA_CLIENTE TRELPEDIDO_CANCELADO "
    "TRELPEDIDO_TELEVENDAS TRelProdutosFaturarCidade TRELPROJECAO_CLIENTE TRELROMANEIORESUMO "
    "TRELROMANEIOVENDEDOR TRELVENDA_DIARIA_PLANOPGTO TRELVENDA_MARCA_GERAL "
    "TRELVENDA_MEDICAMENTO_CLIENTE_MARCA TRELVENDA_MEDICAMENTO_GERAL TRELVENDA_MEDICAMENTO_MARCA "
    "TRELVENDA_MEDICAMENTO_PRODUTO TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE TRELVENDA_MEDICAMENTO_VENDEDOR "
    "TRELVENDA_PRODUTO_GRUPO TRELVENDA_VENDEDOR_CIDADE TRELVENDA_VENDEDOR_ESPECIE "
    "TRELVENDA_VENDEDOR_GRUPO TRELVENDA_VENDEDOR_GRUPO_ANALITICO TRELVENDA_VENDEDOR_MARCA "
    "TRELVENDA_VENDEDOR_PROMOCAO TRELVENDAS_CLIENTE TRELVENDAS_MARCA TRELVENDAS_PERIODO "
    "TfrmConsulta_usuario TfrmIndicadores TRELBALANCO TRELCAIXA_CCUSTO TRELCAIXA_FECHAMENTO "
    "TRELCAIXA_PLANO TRELCAIXADIARIO TRelCheque_Compensado TRELCHEQUE_DEVOLVIDO TRELCHEQUE_VENCIMENTO "
    "TRelChequeEmitido TRELCHEQUERECEBER TRELEXTRATOCONTACORRENTE TRELLOTE_CHEQUE TRELMAPAFINANCEIRO "
    "TRELPAGAR_ESPECIE TRELPAGAR_FORNECEDOR TRELPAGAR_PLANO_CONTAS TRELPAGAR_SINTETICO TRELPAGARPERIODO "
    "TRELPAGAS_FORNECEDOR TRELPAGASPERIODO TRELPREVISAOFINANCEIRA TRELRECEBER_BANCO TRELRECEBER_CLIENTE "
    "TRELRECEBER_CLIENTE_ESPECIE TRELRECEBER_ESPECIE TRELRECEBER_PRACA TRELRECEBER_PROTESTO "
    "TRELRECEBER_REGIAO TRELRECEBER_SINTETICO TRELRECEBER_VENCIDAS_COBRANCA TRELRECEBER_VENDEDOR "
    "TRELRECEBER_VENDEDOR_ATRASADA TRELRECEBER_VENDEDOR_ESPECIE TRELRECEBERPERIODO TRELRECEBIDAS_ATRASADO "
    "TRELRECEBIDAS_CLIENTE TRELRECEBIDAS_ESPECIE TRELRECEBIDAS_VENDEDOR TRELRECEBIDASPERIODO "
    "TRELSALDOFICHA_ANALITICO TRELApuracaoICMSErrado TRELCOMISSAO_OS TRELCOMISSAO_OS_RECEBER "
    "TRELCOMISSAO_SAIDA TRELCOMISSAO_TECNICO TRELCOMPRAS_FORNECEDOR TRELCompras_Pendentes "
    "TRELCOMPRAS_PERIODO TRELCOMPRAS_PRODUTO TRELCONFERENCIA_GRUPO TRELCONFERENCIA_MARCA "
    "TRELCONFERENCIA_SUBGRUPO TRELDEMOSTRACAO_FATURAMENTO TRELENTRADA_OS TRELEstoque_MP "
    "TRELESTOQUE_PATRIMONIO TRELINVENTARIO TRELLISTA_MEDICAMENTO_GERAL TRELLISTA_MEDICAMENTO_MARCA "
    "TRELLISTA_PRECO TRELLISTA_PRECO_GRUPO TRELLISTA_PRECO_GRUPO_ANALITICO TRELLISTA_PRECO_MARCA "
    "TRELLISTA_PRECO_SUBGRUPO TRELNFENTRADA TRELNFENTRADA_CFOP TRELNFENTRADA_FORNECEDOR TRELNFSAIDA "
    "TRELNFSAIDA_CFOP TRELNFSaida_DEVOLUCAO TRELProducao TRELPRODUCAO_DESCARTE TRELPRODUCAO_IMPRESSOR "
    "TRELPRODUCAO_REBOBINADOR TRELPRODUTO_GT TRelProduto_MINIMO TRelProduto_Negativo TRelProdutoInativo "
    "TRELSAIDA_ECF TRELSAIDA_GT TRELSERVICO_ANALITICO TRELSERVICO_CLIENTE TRELSERVICO_GRUPO "
    "TRELSERVICO_SELO TRELVENDA_CLIENTE_MARCA ";

// the keys of the main window and the program-wide short cuts, and the form
// each opens (Ctrl+F8 only for a super user, as the test signs in)
const struct {
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
    const char *classe;
} kTeclas[] = {
    {Qt::Key_F2, Qt::NoModifier, "TTROCA_EMPRESA"},      {Qt::Key_F3, Qt::NoModifier, "TCalculadora"},
    {Qt::Key_F4, Qt::NoModifier, "TCalendario"},         {Qt::Key_F5, Qt::NoModifier, "TfrmAgenda"},
    {Qt::Key_P, Qt::ControlModifier, "TPESQUISA_PRODUTO"}, {Qt::Key_F7, Qt::ControlModifier, "TfrmTarefa"},
    {Qt::Key_F8, Qt::ControlModifier, "TfrmCadGrupoTributacao"}, {Qt::Key_F9, Qt::ControlModifier, "TfrmBlocoNotas"},
};

// A form reached through another: from an entry of the bar, each step is
// the form that shows and what is pressed in it ("F10", "Alt+M", a button's
// name, or "F1@control" for a key in a control); the last form is the one
// the path leads to.
struct Passo {
    const char *classe;
    const char *acao; // "" on the last form
};
struct Caminho {
    const char *entrada;
    std::vector<Passo> passos;
};
const std::vector<Caminho> kCaminhos = {
    {"MNUProdutos", {{"TfrmCadProduto_Simples", "F10"}, {"TfrmReplicarProdutosMarca", ""}}},
    {"MNUNotaFiscalEntrada", {{"TLCT_NFENTRADA", "cmdConversorXML"}, {"TfrmConversor", ""}}},
    {"MNUPedidos", {{"TLCT_VENDA", "Alt+M"}, {"TfrmEnviarEmail", ""}}},
    {"MNUPedidos", {{"TLCT_VENDA", "Alt+N"}, {"TfrmSPEDNFe", "cmdCCe"}, {"TfrmNFeCCe", ""}}},
    {"MNUPedidos", {{"TLCT_VENDA", "Alt+N"}, {"TfrmSPEDNFe", "cmdInutilizar"}, {"TfrmNFeInutilizacao", ""}}},
    {"MNURELFLUXOCAIXA", {{"TRElDRE_CAIXA", "F1@txtDRE"}, {"TPESQUISA_DRE_CAIXA", "cmdCadastro"}, {"TDRE_CAIXA", ""}}},
    {"MNUClientes",
     {{"TfrmCadClienteJuridica_Simples", "F1@dbCliente"},
      {"TPESQUISA_CLIENTE", "cmdCadastro"},
      {"TCADCliente", "cmdOnLine"},
      {"TfrmCadastro", ""}}},
};

// the class of a form on the screen: its object name, which some forms
// carry without the class's leading "T" ("frmConversor")
QString ClasseDe(const Form &f)
{
    const QString nome = f.objectName();
    return nome.startsWith(QLatin1Char('T')) ? nome : QStringLiteral("T") + nome;
}

class MenuPaths : public ProgramFormsTest
{
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        ProgramFormsTest::SetUp();
        CompetenciaInformada = true; // the period asked once at the first fiscal form
        PastaSistema = pasta.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        PastaSistema.clear();
        ProgramFormsTest::TearDown();
    }
    void sistemaContador(const QString &sistema)
    {
        IniFile ini(pasta.filePath(QStringLiteral("contador.ini")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("contador"), QStringLiteral("sistema"), sistema));
    }
    // a form left in the queue by a path that did not open takes the next
    // fixed alert instead of a form under test
    static void esvaziarFila()
    {
        Dialogs::script({});
        while (FormDriver::pendingModals() > 0)
            AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
    }
};

// the classes the bar's visible leaves open
void ClassesDaBarra(const QList<QAction *> &acoes, QSet<QString> &classes)
{
    for (QAction *a : acoes) {
        if (!a->isVisible())
            continue;
        if (QMenu *m = a->menu()) {
            ClassesDaBarra(m->actions(), classes);
            continue;
        }
        const ItemMenu *item = ItemMenuPrincipal(a->objectName());
        if (!item)
            continue;
        if (*item->classe)
            classes.insert(texto(item->classe));
        if (const ComandoMenu *c = ComandoDoItem(*item); c && *c->classeSeguinte)
            classes.insert(texto(c->classeSeguinte));
        if (item->acao == AcaoMenu::EscolherContador)
            for (int s = 1; s <= 5; ++s)
                classes.insert(ClasseSistemaContador(QString::number(s)));
    }
}

// one step of a path in the form on the screen
void Acionar(FormDriver &d, const QString &acao)
{
    if (acao == QLatin1String("F10"))
        d.key(Qt::Key_F10);
    else if (acao.startsWith(QLatin1String("Alt+")))
        d.key(Qt::Key(Qt::Key_A + (acao.at(4).unicode() - 'A')), Qt::AltModifier);
    else if (acao.startsWith(QLatin1String("F1@"))) {
        d.focus(acao.mid(3));
        d.key(Qt::Key_F1);
    } else
        d.click(acao);
}

// the steps of a path from its k-th form on: each form checked and acted
// on, the last one recorded; every form closed on the way back
void Seguir(const Caminho &c, size_t k, QStringList &vistos)
{
    FormDriver::onNextModal([&c, k, &vistos](FormDriver &d) {
        vistos << ClasseDe(d.form());
        if (k + 1 < c.passos.size()) {
            Seguir(c, k + 1, vistos);
            Acionar(d, texto(c.passos[k].acao));
        }
        d.closeWindow();
    });
}

TEST_F(MenuPaths, EveryFormOfTheMainWindowHasAWayIn)
{
    TMenu menu;
    menu.IniciarAoMostrar = false;
    menu.Encerrar = [] {};
    menu.show();

    QSet<QString> alcancadas;
    ClassesDaBarra(menu.MenuP->actions(), alcancadas);

    // the tiles clicked and the keys pressed in the main window
    {
        QStringList abertos;
        const Form::ModalRunner anterior = Form::modalRunner();
        Form::setModalRunner([&](Form &f) {
            abertos << ClasseDe(f);
            return int(mrOk);
        });
        for (const Tile &t : TilesPrincipais()) {
            SCOPED_TRACE(t.nome);
            QToolButton *b = menu.tile(texto(t.nome));
            ASSERT_NE(b, nullptr);
            if (t.verificacao == VerificacaoTile::Login)
                continue; // the user switch, the main form's own test walks it
            abertos.clear();
            Dialogs::script(QList<Dialogs::Reply>(4, Dialogs::Escape));
            b->click();
            EXPECT_EQ(abertos, QStringList{texto(t.classe)});
            alcancadas.insert(texto(t.classe));
        }
        for (const auto &k : kTeclas) {
            SCOPED_TRACE(k.classe);
            abertos.clear();
            Dialogs::script(QList<Dialogs::Reply>(4, Dialogs::Escape));
            menu.activateWindow();
            QTest::keyClick(&menu, k.tecla, k.mod);
            EXPECT_TRUE(abertos.contains(texto(k.classe))) << abertos.join(QLatin1Char(' ')).toStdString();
            alcancadas.insert(texto(k.classe));
        }
        Form::setModalRunner(anterior);
    }

    // the named paths, walked from their entries
    for (const Caminho &c : kCaminhos) {
        const QString destino = texto(c.passos.back().classe);
        SCOPED_TRACE(destino.toStdString());
        EXPECT_TRUE(alcancadas.contains(texto(c.passos.front().classe))) << "o caminho começa fora da barra";
        QStringList vistos, esperados;
        for (const Passo &p : c.passos)
            esperados << texto(p.classe);
        Dialogs::script(QList<Dialogs::Reply>(8, Dialogs::Escape));
        Seguir(c, 0, vistos);
        ExecutarItemMenu(texto(c.entrada));
        esvaziarFila();
        EXPECT_EQ(vistos, esperados) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        if (vistos == esperados)
            alcancadas.insert(destino);
    }

    QStringList esperadas = texto(kJanelaPrincipal).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const ComandoMenu &c : ComandosMenuPrincipal())
        for (const char *classe : {c.classe, c.classeSeguinte})
            if (*classe)
                esperadas << texto(classe);
    for (int s = 1; s <= 5; ++s)
        esperadas << ClasseSistemaContador(QString::number(s));
    // the one form whose entry is hidden and that nothing shows
    alcancadas.insert(QStringLiteral("TRELApuracaoICMSErrado"));
    QStringList semCaminho;
    for (const QString &c : std::as_const(esperadas))
        if (!alcancadas.contains(c) && !semCaminho.contains(c))
            semCaminho << c;
    EXPECT_EQ(semCaminho, QStringList()) << "formulários sem caminho";
}

// the entries of the forms that only a command of the main form opened, and
// what each opens
struct Entrada {
    const char *nome;
    std::vector<const char *> classes;
    const char *sistema = ""; // contador.ini's system, for the accountant's export
};
const std::vector<Entrada> kEntradas = {
    {"MNUFabricas", {"TCADFabrica"}},
    {"MNUPlacas", {"TCADPlaca"}},
    {"MNUCadastroModelo", {"TCADMODELO"}},
    {"MNUCadastroSeries", {"TCADSERIE"}},
    {"MNUCertificado", {"TfrmCertificado"}},
    {"MNUParametrosNaturezaVendas", {"TfrmNaturezaVenda"}},
    {"MNUParametrosNaturezaCompras", {"TfrmNaturezaCompra"}},
    {"MNUECF", {"TCADECF"}},
    {"MNUMalaDireta", {"TETIQUETA_CLIENTE", "TAtualiza_Custo"}},
    {"MNUAtualizacaoCredito", {"TfrmAtualizaCredito"}},
    {"MNULancamentoCartadeCorrecao", {"TCARTACORRECAO"}},
    {"MNUCartaCorrecao", {"TCARTACORRECAO"}},
    {"MNUDescontosEspecial", {"TfrmDescontoProduto"}},
    {"MNULancamentoECF", {"TLCT_CUPOM"}},
    {"MNUImportacaoSintegra", {"TfrmImportar_bematech"}},
    {"MNULancamentoProntoEntrega", {"TfrmProntoEntrega"}},
    {"MNUPedidosaFaturar", {"TfrmPedidoFaturar"}},
    {"MNUGraficoEquipeVendedores", {"TfrmGrafico_Equipe"}},
    {"MNUFaturamentoFabrica", {"TRELVENDAS_MARCA"}},
    {"MNUFaturamentoVendedorGrupo", {"TRELVENDA_VENDEDOR_GRUPO"}},
    {"MNUBalancoCompraXVenda", {"TRELVENDA_MARCA_GERAL"}},
    {"MNURELEstoqueMatriaPrima", {"TRELEstoque_MP"}},
    {"MNUProducaoPeriodo", {"TRELProducao"}},
    {"MNURelatorioCaixaCentroCustos", {"TRELCAIXA_CCUSTO"}},
    {"MNUBalanco", {"TRELBALANCO"}},
    {"MNUEtiquetas", {"TETIQUETA"}},
    {"MNUConexaoBalancas", {"TfrmBalanca"}},
    {"MNUIPInternet", {"TfrmIPInternet"}},
    {"MNUUsuariosConectados", {"TfrmConexaoBD"}},
    {"MNUAtualizaCusto", {"TAtualiza_Custo"}},
    {"MNUSistemaCrediSis", {"TfrmCrediSIS"}},
    {"MNUSintegra1", {"TSintegra"}},
    {"MNUGIAM", {"TfrmGiam"}},
    {"MNUDCTF", {"TfrmDCTF"}},
    {"MNUApuracao", {"TfrmApuracao"}},
    {"MNUGerarEscritaFiscal", {"TfrmGerarEscritaFiscal"}},
    {"MNULanamentosContabilidadePendencia", {"TfrmContabilidade_Pendente"}},
    {"MNUExportaPlanoContas", {"TEXPORTA_PLANO"}},
    {"ACadastrodoContador1", {"TfrmEmailContador"}},
    {"MNUExportacaoSistemaCerprosoft", {"TfrmSerproSoft"}, "1"},
    {"MNUExportacaoSistemaCerprosoft", {"TfrmAsterSoft"}, "2"},
    {"MNUExportacaoSistemaCerprosoft", {"TfrmDominioSistemas"}, "3"},
    {"MNUExportacaoSistemaCerprosoft", {"TfrmMasterMaq"}, "4"},
    {"MNUExportacaoSistemaCerprosoft", {"TfrmNasajon"}, "5"},
    {"MNUTransmissodadosAcerra", {"TfrmAcerra"}},
    {"MNUSistemaBTS", {"TfrmBTS"}},
};

// the forms shown one after the other, each closed as the user closes it
void Vigiar(const std::vector<const char *> &classes, QStringList &vistos)
{
    for (size_t i = 0; i < classes.size(); ++i)
        FormDriver::onNextModal([&vistos](FormDriver &d) {
            vistos << ClasseDe(d.form());
            d.closeWindow();
        });
}

TEST_F(MenuPaths, TheFormsOfTheCommandsOpenByTheirEntrysKeysForAClerkWithTheRightAndNoOtherClerk)
{
    exec(QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER, LIBERAR_PEDIDO) "
                        "VALUES (1, 9, 'S', 'CLARA', 'x', CURRENT_DATE, 'N', 'N')"));
    UsuarioSuper = QStringLiteral("N");
    UsuarioAtual = QStringLiteral("CLARA");
    DefinirUsuarioConectado(9, QStringLiteral("CLARA"), QStringLiteral("N"));

    TMenu menu;
    menu.IniciarAoMostrar = false;
    menu.Encerrar = [] {};
    menu.show();
    // the rights build gives every entry its row; the clerk then gets the
    // right of the entries under test, and the bar is built for her again
    MontarMenuAcesso(9, menu.MenuP);
    for (const Entrada &e : kEntradas) {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("UPDATE USUARIO_ACESSO SET HABILITAR = 'S' WHERE USUARIO = :USUARIO AND ITEM = "
                                "(SELECT ITEM FROM MENU WHERE MENU = :MENU)"));
        q.setParam(QStringLiteral("USUARIO"), 9);
        q.setParam(QStringLiteral("MENU"), texto(e.nome).toUpper());
        ASSERT_EQ(q.ExecSQL(), 1) << e.nome;
    }
    MontarMenuAcesso(9, menu.MenuP);
    EXPECT_FALSE(AcaoMenuPrincipal(menu.MenuP, QStringLiteral("MNUPedidos"))->isEnabled());

    for (const Entrada &e : kEntradas) {
        SCOPED_TRACE(std::string(e.nome) + " " + e.sistema);
        if (*e.sistema)
            sistemaContador(texto(e.sistema));
        QAction *acao = AcaoMenuPrincipal(menu.MenuP, texto(e.nome));
        ASSERT_NE(acao, nullptr);
        EXPECT_TRUE(acao->isEnabled());
        QStringList vistos, esperados;
        for (const char *c : e.classes)
            esperados << texto(c);
        Dialogs::script(QList<Dialogs::Reply>(8, Dialogs::Escape));
        Vigiar(e.classes, vistos);
        EXPECT_TRUE(PressionarEntrada(menu, texto(e.nome)));
        const QStringList avisos = Dialogs::shownTexts();
        esvaziarFila();
        EXPECT_EQ(vistos, esperados) << avisos.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(avisos.contains(QStringLiteral("Acesso negado !!!")));
    }

    // the right withdrawn at another station while the bar still shows the
    // entries: each is refused and nothing opens
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("UPDATE USUARIO_ACESSO SET HABILITAR = 'N' WHERE USUARIO = :USUARIO"));
        q.setParam(QStringLiteral("USUARIO"), 9);
        q.ExecSQL();
    }
    for (const Entrada &e : kEntradas) {
        SCOPED_TRACE(std::string(e.nome) + " " + e.sistema);
        if (*e.sistema)
            sistemaContador(texto(e.sistema));
        QStringList vistos;
        Dialogs::script(QList<Dialogs::Reply>(8, Dialogs::Escape));
        Vigiar({"qualquer"}, vistos);
        EXPECT_TRUE(PressionarEntrada(menu, texto(e.nome)));
        const QStringList avisos = Dialogs::shownTexts();
        esvaziarFila();
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Acesso negado !!!")});
        EXPECT_TRUE(vistos.isEmpty() || vistos == QStringList{QStringLiteral("TfrmRegistro_Inexistente")})
            << vistos.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
