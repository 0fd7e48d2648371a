/*
 * Registers the return of a cheque that is already stored, working on the cheque data module's
 * CHEQUE dataset. The user types a code and presses Enter, FormKeyDown loads the cheque through
 * Carregar, and mostrarBanco shows its bank's name when the data changes. Starting an edit
 * proposes today as the return date. On saving, AntesDeGravar clears the settlement date of a
 * returned cheque, and CarimbarAuditoria stamps the user and terminal.
 */
#include "returned_cheque_form.h"

#include "cheque_form_parts.h"

#include "core/access/form_launcher.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace {

// The value is one character long, so "SIM" is kept as "S", which is what AntesDeGravar tests for,
// and "NÃO" as "N".
CampoCadastro simNao(const char *controle, const char *coluna, const char *rotulo)
{
    CampoCadastro c = CampoCheque(controle, coluna, rotulo, 80);
    c.itens = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    c.tamanhoValor = 1;
    return c;
}

} // namespace

DefinicaoCadastro TCADDEVOLUCAO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADDEVOLUCAO");
    d.titulo = QStringLiteral("DEVOLUÇÃO DE CHEQUES");
    d.tabela = QStringLiteral("CHEQUE");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    // The company is read when the lambda is called, not when the definition is built, so the
    // parent key follows a change of EmpresaAtual.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("TITULAR");
    d.codigo = ModoCodigo::Digitado;
    d.auditoria = {QStringLiteral("LACTO_USUARIO"), QStringLiteral("LACTO_TERMINAL"), QString(), QString()};
    d.comConsultar = false;
    d.comImprimir = false;
    d.aplicaDireitos = false;
    d.focoNovo = QStringLiteral("dbDevolvido");
    d.teclas = {QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F9 - Sair")};
    CampoCadastro dataDevolucao = CampoCheque("dbDataDevolucao", "DEVOLVIDO_DATA", "Data devolução", 90);
    dataDevolucao.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro devolvido = simNao("dbDevolvido", "DEVOLVIDO", "Devolvido");
    devolvido.novaColuna = true;
    // The cheque's own data is display only; besides the code, the user can edit just the returned
    // flag, reason, return date and released flag.
    d.campos = {CampoCheque("dbCodigo", "CODIGO", "Código", 80),
                SoExibe(CampoCheque("lblNumero", "CHEQUE", "Número", 100)),
                SoExibe(CampoCheque("lblAgencia", "AGENCIA", "Agência", 90)),
                PainelProprio(QStringLiteral("pnlBanco"), {}, QStringLiteral("Banco")),
                SoExibe(CampoCheque("lblConta", "CONTA", "Conta Corrente", 110)),
                SoExibe(CampoCheque("lblEmissao", "EMISSAO", "Emissão", 90)),
                SoExibe(CampoCheque("lblValor", "VALOR", "Valor", 110)),
                SoExibe(CampoCheque("lblVencimento", "VENCIMENTO", "Vencimento", 90)),
                SoExibe(CampoCheque("lblTitular", "TITULAR", "Titular", 300)),
                devolvido,
                CampoCheque("dbMotivo", "DEVOLVIDO_ANOTACAO", "Motivo devolução", 360),
                dataDevolucao,
                simNao("dbLiberado", "LIBERADO", "Liberado"),
                SoExibe(CampoCheque("lblUsuario", "LACTO_USUARIO", "Usuário", 200)),
                SoExibe(CampoCheque("lblTerminal", "LACTO_TERMINAL", "Terminal", 200))};
    return d;
}

TCADDEVOLUCAO::TCADDEVOLUCAO(QWidget *parent)
    : CadastroBase(definicao(), ModuloCheque().SQL_CHEQUE, ModuloCheque().CHEQUE, parent)
{
    lblNomeBanco = new QLabel(this);
    lblNomeBanco->setObjectName(QStringLiteral("lblNomeBanco"));
    lblNomeBanco->setMinimumWidth(220);
    // The panel name must match the PainelProprio entry in definicao, which reserves the place for
    // this label.
    ColocarNoPainel(QStringLiteral("pnlBanco"), lblNomeBanco);
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarBanco(); });
}

// The name starts empty and is written to the label in every case, so a closed or empty dataset,
// or a bank that is not found, wipes the previous cheque's bank.
void TCADDEVOLUCAO::mostrarBanco()
{
    ClientDataSet &ds = Dados();
    QString nome;
    if (ds.Active() && !ds.IsEmpty()) {
        ::Query q(Consulta().connection());
        q.setSQL(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = :BANCO"));
        q.setParam(QStringLiteral("BANCO"), ds.FieldByName(QStringLiteral("BANCO")).AsInteger());
        q.Open();
        if (!q.rows().empty())
            nome = NomeProprio(dbvalue::toString(q.value(QStringLiteral("NOME"))));
    }
    lblNomeBanco->setText(nome);
}

void TCADDEVOLUCAO::FormShow()
{
    CadastroBase::FormShow();
    // Focus is set after the base class has shown the form, so the user starts at the code, the
    // field from which Enter loads a cheque.
    focar(QStringLiteral("dbCodigo"));
}

void TCADDEVOLUCAO::FocarEdicao()
{
    // the return is dated the day it is registered (editable)
    Dados().FieldByName(QStringLiteral("DEVOLVIDO_DATA")).setAsDate(QDate::currentDate());
    focar(QStringLiteral("dbDevolvido"));
}

void TCADDEVOLUCAO::AntesDeGravar(Connection &, ClientDataSet &ds, bool)
{
    // A returned cheque no longer counts as settled on a date, so DATA_BAIXA is set to null,
    // undoing the day AprovarLote wrote. Any value other than "S" leaves the date alone.
    if (ds.FieldByName(QStringLiteral("DEVOLVIDO")).AsString() == QLatin1String("S"))
        ds.FieldByName(QStringLiteral("DATA_BAIXA")).setValue(QVariant());
}

// These are the columns shown in lblUsuario and lblTerminal, so a save here replaces the names the
// cheque carried before. Each name is cut to 30 characters.
void TCADDEVOLUCAO::CarimbarAuditoria(ClientDataSet &ds)
{
    // the user and terminal as the working context holds them
    ds.FieldByName(QStringLiteral("LACTO_USUARIO")).setAsString(UsuarioAtual.left(30));
    ds.FieldByName(QStringLiteral("LACTO_TERMINAL")).setAsString(NomeTerminal.left(30));
}

bool TCADDEVOLUCAO::FormKeyDown(QKeyEvent *e)
{
    // These keys are swallowed before the base class sees them; they are absent from the key list
    // in definicao.
    if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_F4 || e->key() == Qt::Key_F7 || e->key() == Qt::Key_F8)
        return true; // nothing to do here
    QWidget *foco = focusWidget();
    // Enter loads a cheque only from the code field and outside an edit, so it cannot replace the
    // record being changed; otherwise the key goes to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && foco == controle(QStringLiteral("dbCodigo")) &&
        !editando()) {
        auto *edit = qobject_cast<QLineEdit *>(foco);
        bool ok = false;
        const long long codigo = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
        // An empty field fails the conversion just as letters do, so both get the typing warning
        // and no lookup is made.
        if (!ok) {
            Dialogs::Warning(QStringLiteral("Erro: Atenção verifique a digitação !!!"));
        } else if (!Carregar(codigo)) {
            Dialogs::Information(QStringLiteral("Registro não localizado !!!"));
        }
        // Focus returns to the code after a load, a miss or a typing error alike, ready for the
        // next code.
        focar(QStringLiteral("dbCodigo"));
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// The name registered is the same as d.classe in definicao. Each call of the factory creates a new
// form without a parent and hands the pointer to its caller.
[[gnu::cold]] void RegistrarDevolucaoCheques()
{
    FormRegistry::registrar(QStringLiteral("TCADDEVOLUCAO"), [] { return new TCADDEVOLUCAO; });
}
