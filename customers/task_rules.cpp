/*
 * Pure functions over strings, flags and dates; none touches a dataset or a control. One private
 * table feeds both the situation pick list and the effect lookup, so a row changed there reaches
 * both. The event and dispatch lines go through LinhaGerenciamento, which alone sets the column
 * widths, and AcrescentarLinha joins such lines into a log. The lists and the table are built on
 * first use and then shared by reference.
 */
#include "task_rules.h"

#include <array>

namespace Tarefa {

namespace {

// processo refers to one of the header's Processo constants instead of holding a copy;
// EfeitoDaSituacao copies the text into its result.
struct Situacao {
    const char *texto;
    const QString &processo;
    bool logistica;
};

// The size is part of the type: a fifteenth row needs the 14 raised in both places. Each text
// needs its own two-digit code, since the lookup stops at the first match.
const std::array<Situacao, 14> &tabela()
{
    static const std::array<Situacao, 14> t{{
        {"01 - Solicitação", ProcessoParado, false},
        {"02 - Financeiro ", ProcessoParado, false},
        {"03 - Produção", ProcessoAndamento, false},
        {"04 - Almoxarifado", ProcessoAndamento, false},
        {"05 - Estoque", ProcessoParado, false},
        {"06 - Logistica", ProcessoAndamento, true},
        {"07 - Negociar", ProcessoParado, false},
        {"08 - Orçamento", ProcessoParado, false},
        {"09 - Aprovado", ProcessoLiberado, false},
        {"10 - Pronto", ProcessoLiberado, false},
        {"11 - Documento", ProcessoParado, false},
        {"12 - Faturamento", ProcessoParado, false},
        {"13 - Transportadora", ProcessoParado, false},
        {"14 - Finalizado", ProcessoParado, false},
    }};
    return t;
}

// leftJustified alone would leave an overlong text uncut and push the later columns, so left cuts
// first. At width 10, "ANA" gets seven trailing blanks.
QString parte(const QString &texto, int largura)
{
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

} // namespace

const QStringList &Situacoes()
{
    // Filled once, in table order and with the table's blanks: "02 - Financeiro " keeps its
    // trailing one, which matters to code comparing whole texts.
    static const QStringList s = [] {
        QStringList l;
        for (const Situacao &x : tabela())
            l << QString::fromUtf8(x.texto);
        return l;
    }();
    return s;
}

const QStringList &Atendimentos()
{
    static const QStringList s{QStringLiteral("01 - Cliente"), QStringLiteral("02 - Fornecedor")};
    return s;
}

const QStringList &Setores()
{
    static const QStringList s{QStringLiteral("01 - Vendas"), QStringLiteral("02 - Compras"),
                               QStringLiteral("03 - Administrativo"), QStringLiteral("04 - Assistência Técnica"),
                               QStringLiteral("05 - Gerência")};
    return s;
}

const QStringList &Origens()
{
    static const QStringList s{QStringLiteral("Passivo "), QStringLiteral("Ativo")};
    return s;
}

const QStringList &TiposContato()
{
    static const QStringList s{QStringLiteral("Visita"), QStringLiteral("Balcão"), QStringLiteral("Telefone"),
                               QStringLiteral("Internet"), QString()};
    return s;
}

const QStringList &TiposDespacho()
{
    static const QStringList s{QStringLiteral("Entrega"),  QStringLiteral("Coleta"),
                               QStringLiteral("Em Campo"), QStringLiteral("Na Loja"),
                               QStringLiteral("Por E-mail"), QStringLiteral("Por Telefone")};
    return s;
}

std::optional<EfeitoSituacao> EfeitoDaSituacao(const QString &situacao)
{
    // Nothing is trimmed: "06 - Logistica" gives "06", so EM ANDAMENTO with the logistics flag,
    // while a leading blank gives " 0" and no match.
    const QString chave = situacao.left(2);
    if (chave.size() < 2)
        return std::nullopt;
    for (const Situacao &x : tabela())
        if (QString::fromUtf8(x.texto).left(2) == chave)
            return EfeitoSituacao{x.processo, x.logistica};
    return std::nullopt;
}

QString NomeSituacao(const QString &situacao)
{
    // Blanks and case are ignored, so " n" also reads as ABERTO.
    const QString s = situacao.trimmed().toUpper();
    if (s == QLatin1String("N"))
        return QStringLiteral("ABERTO");
    if (s == QLatin1String("S"))
        return QStringLiteral("APROVADO");
    if (s == QLatin1String("D"))
        return QStringLiteral("CANCELADA");
    return {};
}

QString LinhaGerenciamento(const QStringList &partes)
{
    static const int larguras[] = {10, 20, 10, 10};
    QStringList campos;
    // Parts past the fourth are dropped and missing ones add no column: four parts make
    // 10+1+20+1+10+1+10 = 53 characters, three make 42.
    for (int i = 0; i < partes.size() && i < 4; ++i)
        campos << parte(partes[i], larguras[i]);
    return campos.join(QLatin1Char(' '));
}

QString LinhaEvento(const QString &usuario, const QString &situacao, const QDate &data, const QTime &hora)
{
    // An invalid date or time becomes an empty string and so a blank column, which keeps the line
    // aligned.
    return LinhaGerenciamento({usuario, situacao, data.toString(QStringLiteral("dd/MM/yyyy")),
                               hora.toString(QStringLiteral("HH:mm:ss"))});
}

QString LinhaDespacho(const QString &responsavel, const QString &despacho, const QDate &previsao)
{
    return LinhaGerenciamento({responsavel, despacho, previsao.toString(QStringLiteral("dd/MM/yyyy"))});
}

QString AcrescentarLinha(const QString &log, const QString &linha)
{
    if (log.isEmpty())
        return linha;
    // "A" and "A\n" both become "A\nB" when "B" is added; a second break would show as an empty
    // row.
    return log.endsWith(QLatin1Char('\n')) ? log + linha : log + QLatin1Char('\n') + linha;
}

Requerente TipoRequerente(const QString &atendimento)
{
    const QString k = atendimento.left(2);
    if (k == QLatin1String("01"))
        return Requerente::Cliente;
    if (k == QLatin1String("02"))
        return Requerente::Fornecedor;
    return Requerente::Nenhum;
}

DireitosTarefa Direitos(const PerfilUsuario &p)
{
    DireitosTarefa d;
    d.incluir = p.usuarioSuper || p.incluir;
    d.alterar = p.usuarioSuper || p.alterar;
    d.deletar = p.usuarioSuper || p.deletar;
    d.aprovar = p.usuarioSuper || p.superAcesso;
    d.reabrir = p.usuarioSuper;
    // UsuarioSuper alone opens every right but this one; SUPER alone opens only aprovar.
    d.editarGerenciamento = p.usuarioSuper && p.superAcesso;
    return d;
}

// One refusal is returned at a time, so the order of the checks decides which control takes the
// focus first. Texts made only of blanks count as missing.
std::optional<Recusa> Validar(const DadosValidacao &d, const QDate &hoje)
{
    // The optional is tested before it is read, so a missing date is refused like a past one. A
    // forecast of today passes.
    if (!d.previsao || !d.previsao->isValid() || *d.previsao < hoje)
        return Recusa{QStringLiteral("DATA_PREVISAO"), QStringLiteral("A data de previsão deve ser maior que a data atual !")};
    if (d.nome.trimmed().isEmpty())
        return Recusa{QStringLiteral("NOME"), QStringLiteral("Informe o nome !")};
    if (d.contato.trimmed().isEmpty())
        return Recusa{QStringLiteral("CONTATO"), QStringLiteral("Informe o contato !")};
    if (!d.temFoneII)
        return Recusa{QStringLiteral("FONEII"), QStringLiteral("Informe o telefone II !")};
    if (d.cidade.trimmed().isEmpty())
        return Recusa{QStringLiteral("CIDADE"), QStringLiteral("Informe a cidade !")};
    if (d.bairro.trimmed().isEmpty())
        return Recusa{QStringLiteral("BAIRRO"), QStringLiteral("Informe o bairro !")};
    if (d.zona.trimmed().isEmpty())
        return Recusa{QStringLiteral("ZONA"), QStringLiteral("Informe a zona !")};
    return std::nullopt;
}

std::optional<Recusa> ValidarDespacho(const DadosDespacho &d)
{
    if (d.situacao.trimmed().isEmpty())
        return Recusa{QStringLiteral("SITUACAO_TAREFA"), QStringLiteral("Informe a situação !!!")};
    if (d.responsavel.trimmed().isEmpty())
        return Recusa{QStringLiteral("DISPACHO_RESPONSAVEL"), QStringLiteral("Informe o responsável do despacho !!!")};
    if (d.despacho.trimmed().isEmpty())
        return Recusa{QStringLiteral("DESPACHO"), QStringLiteral("Informe o tipo de despacho !!!")};
    if (d.previsaoEmBranco)
        return Recusa{QStringLiteral("DATA_PREVISAO"), QStringLiteral("Informe a data da previsão !!!")};
    if (d.horaEmBranco)
        return Recusa{QStringLiteral("HORA_PREVISAO"), QStringLiteral("Informe a hora de previsão !!!")};
    // Reached when the date box is not blank yet holds no date. The hour is checked earlier, so a
    // blank hour is reported first.
    if (!d.temPrevisao)
        return Recusa{QStringLiteral("DATA_PREVISAO"), QStringLiteral("Informe a data da previsão !!!")};
    return std::nullopt;
}

} // namespace Tarefa
