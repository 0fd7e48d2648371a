#include "acerra_form.h"

#include "export_form_parts.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/snapshot_transaction.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ExportacaoContador;

namespace {

QPlainTextEdit *memo(QWidget *pai, const char *nome)
{
    auto *m = ComNome(new QPlainTextEdit(pai), nome);
    m->setReadOnly(true);
    m->setFont(QFont(QStringLiteral("Courier New")));
    return m;
}

QString textoData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

TfrmAcerra::TfrmAcerra(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmAcerra"));
    setCaption(QStringLiteral("Transmissão de dados"));
    setNavigationKeys(true);

    Paginas = ComNome(new QTabWidget(this), "Paginas");
    auto *processamento = new QWidget(Paginas);
    txtDataArquivo = ComNome(new QLineEdit(processamento), "txtDataArquivo");
    txtDTInicial = ComNome(new QLineEdit(processamento), "txtDTInicial");
    txtDTFinal = ComNome(new QLineEdit(processamento), "txtDTFinal");
    for (QLineEdit *e : {txtDataArquivo, txtDTInicial, txtDTFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    pnl_dia = ComNome(new QLabel(processamento), "pnl_dia");
    txtPasta = ComNome(new QLineEdit(QStringLiteral("C:\\CONNECT\\ARQ_LER"), processamento), "txtPasta");
    MLegenda = memo(processamento, "MLegenda");
    mErro = memo(processamento, "mErro");
    auto *campos = new QFormLayout;
    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(txtDataArquivo);
    linhaData->addWidget(pnl_dia);
    campos->addRow(QStringLiteral("Data Geração"), linhaData);
    campos->addRow(QStringLiteral("Data Inicial"), txtDTInicial);
    campos->addRow(QStringLiteral("Data Final"), txtDTFinal);
    campos->addRow(QStringLiteral("Pasta"), txtPasta);
    auto *lp = new QVBoxLayout(processamento);
    lp->addLayout(campos);
    lp->addWidget(new QLabel(QStringLiteral("Legenda"), processamento));
    lp->addWidget(new QLabel(QStringLiteral("    Data                         Faturamento           Cancelamento           "
                                            "Devolução           Vlr  Líquido    "),
                             processamento));
    lp->addWidget(MLegenda);
    lp->addWidget(new QLabel(QStringLiteral("Erros"), processamento));
    lp->addWidget(mErro);
    Paginas->addTab(processamento, QStringLiteral("Processamento"));

    dbgProduto = ComNome(new QTableWidget(0, 9, Paginas), "dbgProduto");
    dbgProduto->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Emissão"),
                                           QStringLiteral("Situação"), QStringLiteral("Produto"),
                                           QStringLiteral("EAN-13"), QStringLiteral("Descrição"),
                                           QStringLiteral("Marca"), QStringLiteral("Qtd"), QStringLiteral("Valor")});
    dbgProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProduto->setSelectionBehavior(QAbstractItemView::SelectRows);
    Paginas->addTab(dbgProduto, QStringLiteral("Produtos"));

    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    SB = ComNome(new QStatusBar(this), "SB");
    auto *root = new QVBoxLayout(this);
    root->addWidget(Paginas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdFinalizar);
    root->addLayout(botoes);
    root->addWidget(SB);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    connect(dbgProduto, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { dbgProdutoDblClick(linha); });
}

QString TfrmAcerra::pasta() const { return Deployment::current().mapDriveC(txtPasta->text().trimmed()); }

void TfrmAcerra::mostrarDia()
{
    const QDate d = QDate::fromString(txtDataArquivo->text(), QStringLiteral("dd/MM/yyyy"));
    pnl_dia->setText(d.isValid() ? DiaSemana(d) : QString());
}

void TfrmAcerra::FormShow()
{
    const QDate hoje = QDate::currentDate();
    txtDataArquivo->setText(textoData(hoje));
    txtDTInicial->setText(textoData(hoje.addDays(-1)));
    txtDTFinal->setText(textoData(hoje.addDays(-1)));
    const QString p = pasta();
    if (!QDir(p).exists() &&
        Dialogs::Question(Dialogs::Kind::Warning,
                          QStringLiteral("Atenção: Pasta para Exportação de dados não existe !!!\n") +
                              txtPasta->text() + QStringLiteral("\nDeseja Criar Agora ?"),
                          Dialogs::Yes | Dialogs::No) == Dialogs::Yes &&
        !QDir().mkpath(p))
        Dialogs::Error(QStringLiteral("ERRO: Criar Pasta !!!"));
    txtDataArquivo->setFocus();
}

bool TfrmAcerra::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == dbgProduto)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (focusWidget() == txtDataArquivo)
            mostrarDia();
        else if (focusWidget() == txtDTInicial)
            txtDTFinal->setText(txtDTInicial->text());
        else if (focusWidget() == txtDTFinal) {
            cmdOKClick();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

QStringList TfrmAcerra::cmdOKClick()
{
    const QDate dia = QDate::fromString(txtDataArquivo->text(), QStringLiteral("dd/MM/yyyy"));
    const auto periodo = DatasDigitadas(txtDTInicial, txtDTFinal);
    if (!dia.isValid()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe uma data de geração válida !"));
        txtDataArquivo->setFocus();
        return {};
    }
    if (!periodo)
        return {};
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Operação ?"))) {
        txtDataArquivo->setFocus();
        return {};
    }
    mErro->clear();
    MLegenda->clear();
    Acerra::Parametros p;
    p.empresa = EmpresaAtual;
    p.dataArquivo = dia;
    p.periodo = *periodo;
    Acerra::Resultado r;
    const bool ok = Executar([&] {
        AguardeProcessando aguarde;
        const QString destino = pasta();
        if (!QDir().mkpath(destino))
            throw RegistroFixo::ArquivoInvalido(
                QStringLiteral("Não foi possível criar a pasta \"%1\"").arg(QDir::toNativeSeparators(destino)));
        Connection &c = VIVudorov->CONEXAO;
        TransacaoSomenteLeitura leitura(c);
        Mensagem(SB, QStringLiteral("Gerando arquivos..."));
        r = Acerra::Gerar(c, p, destino);
    });
    Mensagem(SB, QString());
    for (const QString &l : r.erros)
        mErro->appendPlainText(l);
    for (const QString &l : r.legenda)
        MLegenda->appendPlainText(l);
    vendas_ = std::move(r.vendas);
    dbgProduto->setRowCount(int(vendas_.size()));
    for (int i = 0; i < int(vendas_.size()); ++i) {
        const Acerra::LinhaVenda &v = vendas_[size_t(i)];
        const QStringList celulas = {QString::number(v.pedido), textoData(v.emissao), v.situacao,
                                     QString::number(v.produto), v.ean, v.descricao, v.marca,
                                     Mascara(QStringLiteral("###,##0.000"), v.qtd),
                                     Mascara(QStringLiteral("###,##0.00"), v.unitario)};
        for (int col = 0; col < celulas.size(); ++col)
            dbgProduto->setItem(i, col, new QTableWidgetItem(celulas[col]));
    }
    if (!ok)
        return {};
    Dialogs::Information(QStringLiteral("Concluido !!!"));
    return r.arquivos;
}

void TfrmAcerra::dbgProdutoDblClick(int linha)
{
    if (linha < 0 || linha >= int(vendas_.size()))
        return;
    ProdutoSelecionado = int(vendas_[size_t(linha)].produto);
    ProdutoConferencia = ProdutoSelecionado;
    AbrirFormulario(QStringLiteral("TfrmCadProduto_Simples"));
}
