/*
 * Loads one bill, shows its protest and writes it back, reading the differences between the sides
 * from a LadoProtesto. carregar puts what Ler returns into lida_, which mostrar, consultar and
 * carregado then work from. On a save, gravar parses the date, lets the side check its fields and
 * only then runs GravarDoLado under the retry. lado_ is kept as a reference, so the LadoProtesto
 * must outlive the form.
 */
#include "protest_form.h"

#include "settlement_common.h"
#include "settlement_format.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

int ParcelaProtesto::atraso(const QDate &hoje) const { return DiasAtraso(vencimento, hoje); }

Decimal ParcelaProtesto::juros(const QDate &hoje) const
{
    return ArredondarDinheiro(JurosAtraso(valor, juroMora, atraso(hoje)));
}

FormularioProtesto::FormularioProtesto(const LadoProtesto &lado, QWidget *parent)
    : FormManutencao({lado.classe, lado.titulo, lado.nomeNumero, lado.avisoFechar, lado.fecharComoAlerta, true}, parent),
      lado_(lado)
{
    QWidget *p = pagina();
    campos_ = new LayoutCampos(p);
    lblParte = RotuloValor(p, lado_.nomeParte);
    lblEmissao = RotuloValor(p, "lblEmissao");
    lblVencimento = RotuloValor(p, "lblVencimento");
    lblValor = RotuloValor(p, "lblValor");
    lblAtraso = RotuloValor(p, "lblAtraso");
    lblJuros = RotuloValor(p, "lblJuros");
    cbProtesto = new QComboBox(p);
    cbProtesto->setObjectName(QString::fromLatin1(lado_.nomeProtesto));
    cbProtesto->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    // No choice until a bill is shown, so that an unset flag is not mistaken for "SIM", the first
    // item.
    cbProtesto->setCurrentIndex(-1);
    txtDataProtesto = new QLineEdit(p);
    txtDataProtesto->setObjectName(QString::fromLatin1(lado_.nomeData));
    txtDataProtesto->setMaximumWidth(110);
    if (lado_.mascaraData)
        txtDataProtesto->setInputMask(QStringLiteral("99/99/9999;_"));
    else
        txtDataProtesto->setMaxLength(10);

    linha(lado_.rotuloNumero, txtCodigo);
    linha(lado_.rotuloParte, lblParte);
    linha("Emissão", lblEmissao);
    if (lado_.valorAntesDoVencimento) {
        linha("Valor", lblValor);
        linha("Vencimento", lblVencimento);
    } else {
        linha("Vencimento", lblVencimento);
        linha("Valor", lblValor);
    }
    {
        // Built by hand because linha has no place for the widget shown after the value.
        auto *l = new QLabel(QString::fromUtf8(lado_.rotuloAtraso), p);
        l->setBuddy(lblAtraso);
        campos_->adicionarLinha(l, lblAtraso, LarguraCampo::Natural,
                                lado_.sufixoAtraso ? new QLabel(QString::fromUtf8(lado_.sufixoAtraso), p) : nullptr);
    }
    linha("Juros", lblJuros);
    if (lado_.dataAntesDoProtesto) {
        linha("Data Protesto", txtDataProtesto);
        linha("Protestado", cbProtesto);
    } else {
        linha("Protestado", cbProtesto);
        linha("Data Protesto", txtDataProtesto);
    }
    // Runs last, when the widgets exist. Virtual calls made while this constructor runs stop at
    // this class, so a side's MostrarDoLado is not reached from here.
    atualizarEstado();
}

void FormularioProtesto::linha(const char *rotulo, QWidget *controle)
{
    auto *l = new QLabel(QString::fromUtf8(rotulo), pagina());
    l->setBuddy(controle);
    campos_->adicionarLinha(l, controle, LarguraCampo::Natural);
}

void FormularioProtesto::avisar(CaixaProtesto caixa, const QString &texto) const
{
    if (caixa == CaixaProtesto::Alerta)
        Dialogs::Warning(texto);
    else
        Dialogs::Information(texto);
}

// Text that is not a number, zero or a negative gives a blank ParcelaProtesto without calling Ler.
// lida_ is replaced either way, so a failed search also drops the bill loaded before.
bool FormularioProtesto::carregar(const QString &numero)
{
    bool ok = false;
    const long long fatura = numero.toLongLong(&ok);
    lida_ = ok && fatura > 0 ? Ler(fatura) : ParcelaProtesto{};
    if (!lida_.existe && (!numero.isEmpty() || lado_.avisaNumeroVazio))
        avisar(lado_.naoLocalizado, QStringLiteral("Registro não localizado !!!"));
    return lida_.existe;
}

QString FormularioProtesto::codigoInicial() const
{
    const int selecionada = lado_.abreComSelecionada && lado_.faturaSelecionada ? *lado_.faturaSelecionada : 0;
    return selecionada ? QString::number(selecionada) : QString();
}

void FormularioProtesto::mostrar()
{
    const ParcelaProtesto &p = lida_;
    const QDate hoje = QDate::currentDate();
    lblParte->setText(p.existe ? p.nomeParte : QString());
    lblEmissao->setText(TextoData(p.emissao));
    lblVencimento->setText(TextoData(p.vencimento));
    lblValor->setText(p.existe ? TextoDinheiro(p.valor) : QString());
    lblAtraso->setText(p.existe ? QString::number(p.atraso(hoje)) : QString());
    lblJuros->setText(p.existe ? TextoDinheiro(p.juros(hoje)) : QString());
    // While editing, the flag and the date belong to the user: filling them again from lida_ would
    // wipe what was typed.
    if (!editando()) {
        // Index 0 is "SIM", 1 "NÃO", -1 no choice; an empty flag on a loaded bill gives 1 with
        // vazioComoNao and -1 without it.
        const bool nao = p.protesto == QLatin1String("N") || (lado_.vazioComoNao && p.existe && p.protesto.isEmpty());
        cbProtesto->setCurrentIndex(p.protesto == QLatin1String("S") ? 0 : nao ? 1 : -1);
        txtDataProtesto->setText(TextoData(p.dataProtesto));
    }
    cbProtesto->setEnabled(editando());
    txtDataProtesto->setEnabled(editando());
    MostrarDoLado();
}

// Focus goes to whichever of the two fields has the upper row. The cast gives both branches one
// pointer type, which ?: needs.
void FormularioProtesto::focarAoAlterar()
{
    (lado_.dataAntesDoProtesto ? static_cast<QWidget *>(txtDataProtesto) : cbProtesto)->setFocus();
}

// Gives a valid date, an invalid QDate for a field left blank (no protest date), or nullopt when
// the text is no date and the user was told. gravar stops only on nullopt.
std::optional<QDate> FormularioProtesto::dataDigitada()
{
    const QString texto = txtDataProtesto->text();
    // With the mask, text() drops the blanks but keeps the separators, so an unfilled field reads
    // "//".
    const bool vazia = lado_.mascaraData ? texto == QLatin1String("//") : texto.trimmed().isEmpty();
    if (vazia)
        return QDate();
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        QString aviso = QString::fromUtf8(lado_.dataInvalida);
        if (aviso.contains(QLatin1String("%1")))
            aviso = aviso.arg(texto);
        avisar(lado_.caixaDataInvalida, aviso);
        txtDataProtesto->setFocus();
        return std::nullopt;
    }
    return data;
}

bool FormularioProtesto::gravar()
{
    const std::optional<QDate> data = dataDigitada();
    if (!data || !ValidarDoLado())
        return false;
    const QString protesto = cbProtesto->currentIndex() < 0 ? QString() : cbProtesto->currentText().left(1);
    bool gravou = false;
    try {
        Connection &c = VIVudorov->CONEXAO;
        // The lambda may run more than once; protesto and data stay the same between runs, and
        // GravarDoLado must bear repeating.
        gravou = RepetirEmConflito(c, [&] { return GravarDoLado(protesto, *data); });
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    if (gravou)
        return true;
    avisar(lado_.caixaAlterado, lado_.alteradoOutro ? QString::fromUtf8(lado_.alteradoOutro)
                                                    : RegistroAlteradoPorOutroUsuario().message());
    // Nothing was written at this point: true only lets the form leave the edit, false keeps what
    // was typed.
    return !lado_.recusaMantemEdicao;
}

void FormularioProtesto::consultar()
{
    // Cleared first, or a value left by an earlier search would be loaded as if picked in this
    // statement.
    if (lado_.extratoDevolveFatura)
        RetornoPesquisa.clear();
    // With no bill loaded or no party code, parteSelecionada keeps its earlier value.
    if (lida_.existe && lida_.parte != 0)
        *lado_.parteSelecionada = lida_.parte;
    AbrirFormulario(QString::fromLatin1(lado_.extrato));
    if (lado_.extratoDevolveFatura)
        carregarDevolvido(RetornoPesquisa);
}

bool FormularioProtesto::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Only the date is filled in here; the key still goes on to the base class.
    if (enter && editando() && lado_.enterNoProtestoPoeHoje && focusWidget() == cbProtesto)
        txtDataProtesto->setText(TextoData(QDate::currentDate()));
    return FormManutencao::FormKeyDown(e);
}
