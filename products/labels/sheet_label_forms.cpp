#include "sheet_label_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/ui/read_only_table.h"
#include "core/utils/conversion_error.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

TETIQUETA::TETIQUETA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TETIQUETA"));
    setCaption(QStringLiteral("EMISSÃO DE ETIQUETAS"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    txtProduto->setValidator(new QIntValidator(0, 999999999, txtProduto));
    txtProduto->setMaximumWidth(90);
    txtProduto->setToolTip(QStringLiteral("Pressione [F1]"));
    campos->addRow(QStringLiteral("PRODUTO"), txtProduto);
    raiz->addLayout(campos);
    dbgProduto = TabelaLeitura(this, "dbgProduto",
                               {QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("MARCA"),
                                QStringLiteral("PREÇO")});
    raiz->addWidget(dbgProduto, 1);
    auto *quant = new QFormLayout;
    txtColunaInicial = ComNome(new QLineEdit(QStringLiteral("1"), this), "txtColunaInicial");
    txtColunaInicial->setValidator(new QIntValidator(1, 999, txtColunaInicial));
    txtColunaInicial->setMaximumWidth(60);
    txtQuantidade = ComNome(new QLineEdit(QStringLiteral("1"), this), "txtQuantidade");
    txtQuantidade->setValidator(new QIntValidator(0, 999999, txtQuantidade));
    txtQuantidade->setMaximumWidth(90);
    quant->addRow(QStringLiteral("COLUNA INICIAL"), txtColunaInicial);
    quant->addRow(QStringLiteral("QUANTDD"), txtQuantidade);
    raiz->addLayout(quant);
    auto *botoes = new QHBoxLayout;
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdFechar);
    raiz->addLayout(botoes);
    stbStatus = ComNome(new QLabel(QStringLiteral("F10 - Configurar Etiqueta"), this), "stbStatus");
    stbStatus->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(stbStatus);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { EmitirEtiqueta(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TETIQUETA::FormShow()
{
    Form::FormShow();
    Configuracao();
    txtProduto->setFocus();
}

void TETIQUETA::Configuracao()
{
    layout_ = LayoutEtiqueta{};
    try {
        LerLayoutEtiqueta(ArquivoLayoutEtiqueta(), layout_);
    } catch (const ErroConversao &e) {
        Dialogs::Error(e.message() + QStringLiteral(". Pressione F10 para configurar a etiqueta."));
    }
}

bool TETIQUETA::CarregarProduto()
{
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT P.PRODUTO, P.REFERENCIA, P.DESCRICAO, M.DESCRICAO AS MARCA, P.PRECO_VENDA, "
                            "P.ESTOQUE FROM PRODUTO P LEFT JOIN MARCA M ON M.MARCA = P.MARCA "
                            "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("PRODUTO"), txtProduto->text().trimmed().toInt());
    q.Open();
    carregado_ = !q.IsEmpty();
    dbgProduto->setRowCount(carregado_ ? 1 : 0);
    if (!carregado_) {
        Dialogs::Information(QStringLiteral("Codigo não encontrado !!!"));
        txtProduto->setFocus();
        return false;
    }
    const auto texto = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
    produto_ = {texto("PRODUTO"), texto("REFERENCIA"), texto("DESCRICAO")};
    const QVariant preco = q.value(QStringLiteral("PRECO_VENDA"));
    const QStringList celulas{produto_.codigo, produto_.descricao, texto("MARCA"),
                              dbvalue::isNull(preco) ? QString()
                                                     : FormatFloat(QStringLiteral("0.00"), dbvalue::toDecimal(preco))};
    for (int c = 0; c < int(celulas.size()); ++c)
        dbgProduto->setItem(0, c, new QTableWidgetItem(celulas[c]));
    const QVariant estoque = q.value(QStringLiteral("ESTOQUE"));
    txtQuantidade->setText(dbvalue::isNull(estoque) ? QStringLiteral("0")
                                                    : FormatFloat(QStringLiteral("0"), dbvalue::toDecimal(estoque)));
    return true;
}

bool TETIQUETA::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        AbrirFormulario(QStringLiteral("TETIQUETA_PRODUTO"));
        Configuracao(); // the layout just written
        return true;
    }
    if (focusWidget() == txtProduto && e->key() == Qt::Key_F1) {
        const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        if (!escolha.isEmpty() && escolha != QLatin1String("0"))
            txtProduto->setText(escolha);
        txtProduto->setFocus();
        return true;
    }
    if (focusWidget() == txtProduto && TeclaEnter(e) && !CarregarProduto())
        return true;
    return Form::FormKeyDown(e);
}

void TETIQUETA::EmitirEtiqueta()
{
    if (!carregado_) {
        Dialogs::Warning(QStringLiteral("Informe o produto !"));
        txtProduto->setFocus();
        return;
    }
    const QString problema = ProblemaLayoutEtiqueta(layout_);
    if (!problema.isEmpty()) {
        Dialogs::Warning(problema);
        return;
    }
    bool ok = false;
    const int quantidade = txtQuantidade->text().trimmed().toInt(&ok);
    if (!ok || quantidade <= 0) {
        Dialogs::Warning(QStringLiteral("Informe a quantidade de etiquetas (um número inteiro maior que zero) !"));
        txtQuantidade->setFocus();
        return;
    }
    try {
        EmitirEtiquetasFolha(RELATORIO, layout_, produto_, quantidade);
        RELATORIO.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// --------------------------------------------------------------- layout

TETIQUETA_PRODUTO::TETIQUETA_PRODUTO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TETIQUETA_PRODUTO"));
    setCaption(QStringLiteral("MANUTENCAO DE ETIQUETAS"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    const char *rotulos[] = {"CODIGO", "REFERENCIA", "DESCRIÇÃO"};
    grade->addWidget(new QLabel(QStringLiteral("LIN"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("COL"), this), 0, 2);
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i = 0; i < int(campos.size()); ++i) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txt") + QString::fromLatin1(kChavesEtiqueta[i]));
        t->setValidator(digitos);
        t->setMaximumWidth(70);
        campos[i] = t;
    }
    for (int r = 0; r < 3; ++r) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulos[r]), this), r + 1, 0);
        grade->addWidget(campos[2 * r], r + 1, 1);
        grade->addWidget(campos[2 * r + 1], r + 1, 2);
    }
    const char *outros[] = {"ALTURA DE ETIQUETA", "LARGURA DA ETIQUETA", "NUMERO DE COLUNAS"};
    for (int r = 0; r < 3; ++r) {
        grade->addWidget(new QLabel(QString::fromUtf8(outros[r]), this), r + 4, 0);
        grade->addWidget(campos[6 + r], r + 4, 1);
    }
    raiz->addLayout(grade);
    auto *botoes = new QHBoxLayout;
    cmdGravar = BotaoForm(this, "cmdGravar", QStringLiteral("&Gravar"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(cmdGravar);
    botoes->addWidget(cmdFechar);
    raiz->addLayout(botoes);
    connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravarClick(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TETIQUETA_PRODUTO::FormShow()
{
    Form::FormShow();
    LeConfiguracao();
    campos[0]->setFocus();
}

void TETIQUETA_PRODUTO::LeConfiguracao()
{
    const QStringList v = LerTextosLayoutEtiqueta(ArquivoLayoutEtiqueta());
    for (int i = 0; i < int(campos.size()); ++i)
        campos[i]->setText(v.value(i));
}

void TETIQUETA_PRODUTO::cmdGravarClick()
{
    QStringList v;
    for (QLineEdit *c : campos)
        v << c->text();
    if (!GravarLayoutEtiqueta(ArquivoLayoutEtiqueta(), v))
        Dialogs::Error(QStringLiteral("O arquivo %1 não pode ser gravado.").arg(ArquivoLayoutEtiqueta()));
}

bool TETIQUETA_PRODUTO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarEtiquetasFolhaProduto()
{
    FormRegistry::registrar(QStringLiteral("TETIQUETA"), [] { return new TETIQUETA; });
    FormRegistry::registrar(QStringLiteral("TETIQUETA_PRODUTO"), [] { return new TETIQUETA_PRODUTO; });
}
