// What a received cheque shows and how its CMC-7 line is read, without the
// database or the screen.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

// The four values of a cheque taken from the magnetic CMC-7 line a reader
// types like a keyboard.
struct LeituraCMC7 {
    QString banco, agencia, numero, conta;
    bool operator==(const LeituraCMC7 &) const = default;
};

// How the line came in: ended by Enter (the line as typed), or led by the
// reader's "?" start character (everything from the "?" on; the "?" counts
// as the first character).
enum class CaminhoCMC7 { Enter, Interrogacao };

// The values at their fixed positions (1-based): bank 1-3, agency 4-7,
// number 13-18, account 26-31 on the Enter path; each one further on the
// "?" path. A value is shorter, or empty, when the line ends before it.
LeituraCMC7 LerLinhaCMC7(const QString &linha, CaminhoCMC7 caminho);

// The length of a whole CMC-7 line (three fields of 8, 10 and 12 digits,
// one separator between them); led by "?" one more.
constexpr int TamanhoLinhaCMC7 = 32;

// the code as written on the back of the cheque: "000125"
QString CodigoNoVerso(long long codigo);
// the notice after a save: "Atenção:JOAO, Anote o código : 000125 no verso do cheque !!!"
QString AvisoAnoteCodigo(const QString &usuario, long long codigo);

// "VENCIDO " from the due day on; before it the whole days left and " DIAS "
QString PrazoCheque(const QDate &hoje, const QDate &vencimento);

// the days column of the lot listing: "VENCIDO " and the days overdue, or
// "VENCER  " and the days (zero or negative), each right-aligned in 4
QString DiasLoteCheque(const QDate &hoje, const QDate &vencimento);

// "PENDENTE    " for a lot not approved, "APROVADO    " for one approved
QString NomeSituacaoLote(const QString &situacao);
#pragma GCC visibility pop
