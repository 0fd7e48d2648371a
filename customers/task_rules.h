// The rules of a task that need no window: the workflow situations and the
// process state each one sets, the lines of the management log, the name of
// the record state, the rights of the signed-in user and the checks before
// saving and before registering a dispatch.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace Tarefa {

// the pick lists of the task manager, in their order
const QStringList &Situacoes();     // "01 - Solicitação" ... "14 - Finalizado"
const QStringList &Atendimentos();  // "01 - Cliente", "02 - Fornecedor"
const QStringList &Setores();       // "01 - Vendas" ... "05 - Gerência"
const QStringList &Origens();       // "Passivo " (with its blank), "Ativo"
const QStringList &TiposContato();  // "Visita" ... "Internet", then an empty entry
const QStringList &TiposDespacho(); // "Entrega" ... "Por Telefone"

inline const QString ProcessoParado = QStringLiteral("PARADO");
inline const QString ProcessoAndamento = QStringLiteral("EM ANDAMENTO");
inline const QString ProcessoLiberado = QStringLiteral("LIBERADO");

// What registering a dispatch in a situation sets: the process state and,
// for the logistics situation, the logistics date and hour.
struct EfeitoSituacao {
    QString processo;
    bool carimbaLogistica = false;
};
// keyed on the first two characters of the situation text; none when they
// match no situation (the process state is then left as it was)
std::optional<EfeitoSituacao> EfeitoDaSituacao(const QString &situacao);

// "ABERTO" for "N", "APROVADO" for "S", "CANCELADA" for "D"; empty otherwise
QString NomeSituacao(const QString &situacao);

// The management log line: each part left-aligned in its width (10, 20, 10,
// 10), blank-filled and cut to it, the parts joined by single blanks.
QString LinhaGerenciamento(const QStringList &partes);
// the event line: user, situation, date, time of day
QString LinhaEvento(const QString &usuario, const QString &situacao, const QDate &data, const QTime &hora);
// the dispatch line: who it is planned for, the dispatch type, the forecast date
QString LinhaDespacho(const QString &responsavel, const QString &despacho, const QDate &previsao);
// a log with a line appended (a line break between, none before the first)
QString AcrescentarLinha(const QString &log, const QString &linha);

// "01" customer, "02" supplier: the requester kind is read from the first
// two characters of ATENDIMENTO
enum class Requerente { Nenhum, Cliente, Fornecedor };
Requerente TipoRequerente(const QString &atendimento);

// The signed-in user as the rights see it: the UsuarioSuper flag and the
// user's rights row of the task manager's menu item.
struct PerfilUsuario {
    bool usuarioSuper = false; // UsuarioSuper = "S"
    bool incluir = false, alterar = false, deletar = false;
    bool superAcesso = false; // SUPER = "S" in the rights row
};
struct DireitosTarefa {
    bool incluir = false, alterar = false, deletar = false;
    bool aprovar = false;             // UsuarioSuper or the row's SUPER
    bool reabrir = false;             // UsuarioSuper only
    bool editarGerenciamento = false; // UsuarioSuper and the row's SUPER, both
};
DireitosTarefa Direitos(const PerfilUsuario &perfil);

// the first check that fails: the column whose control takes the focus and
// the message
struct Recusa {
    QString campo;
    QString mensagem;
};

// what the checks before saving read of the task
struct DadosValidacao {
    std::optional<QDate> previsao;
    QString nome, contato, cidade, bairro, zona;
    bool temFoneII = false;
};
std::optional<Recusa> Validar(const DadosValidacao &dados, const QDate &hoje);

// what the dispatch registration requires
struct DadosDespacho {
    QString situacao, responsavel, despacho;
    bool previsaoEmBranco = true; // the forecast date's box shows only its mask
    bool horaEmBranco = true;
    bool temPrevisao = false;     // the forecast date holds a date
};
std::optional<Recusa> ValidarDespacho(const DadosDespacho &dados);

} // namespace Tarefa
#pragma GCC visibility pop
