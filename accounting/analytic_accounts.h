// The analytic account of a partner (supplier or customer) under the
// partner group of the chart of accounts (no widgets).
//
// The company's EMPRESA row says whether every partner gets an account of
// its own (CONTA_ANALITICA_FORNECEDOR / CONTA_ANALITICA_CLIENTE "S") and
// under which group (GRUPO_FORNECEDOR / GRUPO_CLIENTE, a dotted code such as
// 2.1.01). A partner's account is the next child of exactly that group,
// "<group>.nnnnn": the children are the codes "<group>." followed by a whole
// number, so a sibling group (2.1.011) is never counted. A code under the
// group that is not such a child (2.1.01.00001.01, 2.1.01.A) means the group
// does not hold partner accounts: no account is made and the reason is told.
//
// The account is written in the caller's transaction (one of its own when
// none is open), so a partner and its account commit together. Two
// workstations that take the same code meet on the unique index of partner
// accounts and the later one takes the next code.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QVariant>

class Connection;

namespace ContasParceiros {

enum class Parceiro { Fornecedor, Cliente };

// the partner-account settings of a company
struct Parametros {
    bool analitica = false; // one analytic account per partner
    QString grupo;          // the group's dotted code, trimmed
};
Parametros LerParametros(Connection &c, int empresa, Parceiro parceiro);

struct ContaCriada {
    QVariant codigo; // CODIGO of the new account; null when none was made
    QString conta;   // its dotted code
    QString aviso;   // why none was made; empty when it was
    bool criada() const { return !codigo.isNull(); }
};

// The code of the next partner account of `grupo` given the codes found
// under it (the group itself and every code starting with "<grupo>."):
// "<grupo>." + (the highest child number + 1) with 5 digits at least, or
// "<grupo>.00001" when there is no child. A code that is not a child (a
// deeper level, letters) goes to `invalida` and the answer is empty.
QString ProximaConta(const QString &grupo, const QStringList &codigos, QString *invalida = nullptr);

// Creates the partner's analytic account under the company's group:
// PLANO_CONTAS with CODIGO from GEN_PLANO_CONTAS, the code from ProximaConta,
// its level, `abertura`, active, debit, analytic, DESCRICAO = `razao` and
// GERENCIAL = the partner's code. No account (and the reason in `aviso`)
// when the company has no group, the partner no code or name, the group is
// not in the chart, or the group holds codes of another kind. Database
// errors pass on.
ContaCriada CriarPlanoContas(Connection &c, Parceiro parceiro, int empresa, const QString &codigoParceiro,
                             const QString &razao, const QDate &abertura = QDate::currentDate());

inline ContaCriada CriarPlanoContasFornecedor(Connection &c, int empresa, const QString &fornecedor,
                                              const QString &razao, const QDate &abertura = QDate::currentDate())
{
    return CriarPlanoContas(c, Parceiro::Fornecedor, empresa, fornecedor, razao, abertura);
}
inline ContaCriada CriarPlanoContasCliente(Connection &c, int empresa, const QString &cliente, const QString &razao,
                                           const QDate &abertura = QDate::currentDate())
{
    return CriarPlanoContas(c, Parceiro::Cliente, empresa, cliente, razao, abertura);
}

// CODIGO of the company's account whose dotted code is `conta`; null when
// there is none
QVariant CodigoDaConta(Connection &c, int empresa, const QString &conta);

// The next supplier code, from GEN_FORNECEDOR: the one source of every
// supplier insert (the register, the copies from customers and carriers),
// so two workstations never draw the same code.
long long ProximoFornecedor(Connection &c);

// A supplier is shared by every company; its account belongs to each
// company's own chart (FORNECEDOR_CONTA). FORNECEDOR.PLANO_CONTAS keeps the
// account of the company that created the supplier.
//
// Records `plano` as the company's account of the supplier, in the caller's
// transaction; VincularContaFornecedor also writes it into
// FORNECEDOR.PLANO_CONTAS when `empresa` created the supplier (a register
// that saves the row itself records the link only). A null `plano` records
// nothing.
void RegistrarContaFornecedor(Connection &c, int empresa, long long fornecedor, const QVariant &plano);
void VincularContaFornecedor(Connection &c, int empresa, long long fornecedor, const QVariant &plano);

// The company's account of the supplier; null when it has none yet.
QVariant ContaRegistradaFornecedor(Connection &c, int empresa, long long fornecedor);

// The company's account of the supplier, made on first use in that
// company's chart as the company says (its own analytic account under
// GRUPO_FORNECEDOR, named after the supplier's RAZAO, or the group account)
// and recorded, in the caller's transaction. Another workstation that made
// the same supplier's account meanwhile wins: the account made here is
// taken back and the other one answered. No account (and the reason in
// `aviso`) when the company's settings do not allow one or the supplier
// does not exist.
ContaCriada ContaDoFornecedor(Connection &c, int empresa, long long fornecedor);

// the texts of the refusals
inline const QString AvisoFornecedorInexistente = QStringLiteral("Fornecedor não cadastrado !!!");
inline const QString AvisoGrupoFornecedorNaoLocalizado =
    QStringLiteral("O sistema não localizou o grupo de contas informado nos parametros da empresa !\r"
                   "Grupo de contas para o cadastro de fornecedores = ");
inline const QString AvisoSemGrupoFornecedor = QStringLiteral("Empresa Sem Grupo Contábil de Fornecedores !!!");
inline const QString AvisoSemGrupoCliente = QStringLiteral("Empresa Sem Grupo Contabil de Clientes !!!");
inline const QString AvisoFornecedorSemCodigo = QStringLiteral("Fornecedor Falta Codigo!!!");
inline const QString AvisoClienteSemCodigo = QStringLiteral("Cliente Falta Codigo!!!");
inline const QString AvisoFornecedorSemRazao = QStringLiteral("Fornecedor Falta Razão Social !!!");
inline const QString AvisoClienteSemRazao = QStringLiteral("Cliente Falta Razão Social !!!");
inline const QString AvisoGrupoFornecedorInexistente =
    QStringLiteral("Veja o cadastro de parametro grupo de fornecedores não localizada !!!");
inline const QString AvisoGrupoClienteInexistente =
    QStringLiteral("Veja o cadastro de parametro grupo de clientes não localizada !!!");
// %1 the group, %2 the code that is not one of its partner accounts
inline const QString AvisoGrupoOutroNivel =
    QStringLiteral("O grupo de contas %1 possui a conta %2, que não é uma conta analítica de parceiro "
                   "(%1.00001, %1.00002 ...).\rA conta analítica não foi criada !!!");

} // namespace ContasParceiros
#pragma GCC visibility pop
