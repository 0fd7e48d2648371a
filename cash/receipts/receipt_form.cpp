/*
 * Lets the user check and change the preset receipt data, then hands it to the printing routine.
 * Each showing fills the fields from the Recibo values of the working context, so the opener must
 * set those first. Printing reads the fields back, checks the amounts and the date, copies
 * everything into one DadosReciboComercial and closes the report that ImprimirReciboComercial
 * filled. The launcher makes the form through the factory registered at the end.
 */
#include "receipt_form.h"

#include "receipt_print.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTime>
#include <QVBoxLayout>

#include <optional>

namespace {

QLineEdit *edit(QWidget *pai, const char *nome, int largura = 0)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

// Writes the prefix that lerValor takes off again, so a preset amount survives the trip through
// its field: "R$ 1.234,56" is parsed as "1.234,56".
QString valor(const Decimal &v)
{
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("###,##0.00"), v);
}

// No value means the text is not an amount, and Imprimir stops on it. A blank field, or a lone
// "R$", counts as Decimal(), so the interest can be left empty.
std::optional<Decimal> lerValor(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return Decimal();
    return Decimal::parse(t);
}

} // namespace

TRECIBO::TRECIBO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TRECIBO"));
    setCaption(QStringLiteral("Emissão de Recibo"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Recibo Comercial"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    auto *campos = new QFormLayout;
    edValor = edit(this, "edValor", 140);
    edJuros = edit(this, "edJuros", 140);
    // Room for 12 characters of amount and the 3 of "R$ ": the text "R$ 1.234.567,89" fills all
    // 15.
    for (QLineEdit *e : {edValor, edJuros})
        e->setMaxLength(12 + 3);
    edSacado = edit(this, "edSacado");
    edSacadoCNPJ = edit(this, "edSacadoCNPJ", 180);
    edEmitente = edit(this, "edEmitente");
    edEmitenteCNPJ = edit(this, "edEmitenteCNPJ", 180);
    edEmissao = edit(this, "edEmissao", 100);
    edEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    mmReferente = new QPlainTextEdit(this);
    mmReferente->setObjectName(QStringLiteral("mmReferente"));
    mmReferente->setMaximumHeight(90);
    campos->addRow(QStringLiteral("Valor R$"), edValor);
    campos->addRow(QStringLiteral("Juros R$"), edJuros);
    campos->addRow(QStringLiteral("Recebemos de"), edSacado);
    campos->addRow(QStringLiteral("CNPJ/CPF"), edSacadoCNPJ);
    campos->addRow(QStringLiteral("Referente a"), mmReferente);
    auto *posicao = new QHBoxLayout;
    lblLinha = new QLabel(this);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    lblColuna = new QLabel(this);
    lblColuna->setObjectName(QStringLiteral("lblColuna"));
    posicao->addWidget(lblLinha);
    posicao->addWidget(lblColuna);
    posicao->addStretch(1);
    campos->addRow(QString(), posicao);
    campos->addRow(QStringLiteral("Emitente"), edEmitente);
    campos->addRow(QStringLiteral("CNPJ/CPF"), edEmitenteCNPJ);
    campos->addRow(QStringLiteral("Data de Emissão"), edEmissao);
    raiz->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *imprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    auto *sair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addWidget(imprimir);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(sair, &QPushButton::clicked, this, [this] { Close(); });
    // Qt counts blocks and positions from 0, so the start of the text shows as LIN: 1 and COL: 1.
    // A line here ends with Enter, the same unit the receipt's line limit counts; a wrapped row
    // adds none.
    connect(mmReferente, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor c = mmReferente->textCursor();
        lblLinha->setText(QStringLiteral("LIN: ") + QString::number(c.blockNumber() + 1));
        lblColuna->setText(QStringLiteral("COL: ") + QString::number(c.positionInBlock() + 1));
    });
}

// The presets are read here and not in the constructor, which also runs for the hidden instance
// the launcher keeps.
void TRECIBO::FormShow()
{
    edValor->setText(valor(ReciboValor));
    edJuros->setText(valor(ReciboJuros));
    edSacado->setText(ReciboSacado);
    edSacadoCNPJ->setText(ReciboSacadoCNPJ);
    edEmitente->setText(ReciboEmitente);
    edEmitenteCNPJ->setText(ReciboEmitenteCNPJ);
    mmReferente->setPlainText(ReciboReferente);
    // Same date order as the input mask and the parse in Imprimir; the three must change together.
    edEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edValor->setFocus();
}

void TRECIBO::Imprimir()
{
    const auto v = lerValor(edValor);
    const auto j = lerValor(edJuros);
    if (!v || !j) {
        Dialogs::Warning(QStringLiteral("Informe o valor corretamente (por exemplo 1.234,56) !"));
        (!v ? edValor : edJuros)->setFocus();
        return;
    }
    const QDate emissao = QDate::fromString(edEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    // The mask accepts digits that form no date, such as 31/02/2024, so validity is tested here.
    if (!emissao.isValid()) {
        Dialogs::Warning(QStringLiteral("Informe a data de emissão corretamente !"));
        edEmissao->setFocus();
        return;
    }
    DadosReciboComercial d;
    d.valor = *v;
    d.juros = *j;
    d.sacado = edSacado->text();
    d.sacadoCNPJ = edSacadoCNPJ->text();
    d.emitente = edEmitente->text();
    d.emitenteCNPJ = edEmitenteCNPJ->text();
    d.referente = mmReferente->toPlainText();
    d.emissao = emissao;
    d.cidade = EmpresaNomeCidade;
    d.usuario = UsuarioAtual;
    d.terminal = NomeTerminal;
    d.hora = QTime::currentTime();
    try {
        // Too many lines in "Referente a" end in the TextReportError below; the cursor then goes
        // to that field so the text can be shortened with the form still open.
        ImprimirReciboComercial(relatorio_, d);
        relatorio_.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Warning(e.mensagem());
        mmReferente->setFocus();
    }
}

bool TRECIBO::FormKeyDown(QKeyEvent *e)
{
    // inside "Referente a" the keys belong to the text
    if (focusWidget() == mmReferente)
        return false;
    // Tested before the base class sees the key, so Enter in this field prints at once; the issue
    // date below it holds today's date unless the user changed it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == edEmitenteCNPJ) {
        Imprimir();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarRecibo()
{
    // The launcher takes ownership of what the factory returns, hence a form without a parent. A
    // completed launch calls the factory twice, once for the shown form and once for the hidden
    // one.
    FormRegistry::registrar(QStringLiteral("TRECIBO"), [] { return new TRECIBO; });
}
