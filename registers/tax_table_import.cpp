/*
 * Reads the downloaded table files and inserts their rows into the database. Importadores lists
 * the files; each goes through ler, which parses the whole file into a Lido, and then gravar,
 * which writes it. An empty tabelaRFB marks a simple code table, driven by the layouts in
 * leiautes; the others are parsed and written by the shared RFB table routines. Importar does this
 * for one file, AtualizaTabela for all of them in one transaction, reading every file before
 * writing the first row.
 */
#include "tax_table_import.h"

#include "tax_table_download.h"

#include "core/refdata/import_layout.h"
#include "core/refdata/import_rfb_tables.h"
#include "core/utils/text_routines.h"

#include <QHash>

#include <stdexcept>

namespace TabelasReceita {

using namespace ImportacaoReferencia;

namespace {

// one column of a code table taken from a field of the line
struct Campo {
    QString coluna;
    int campo;           // field number, from 1
    bool inteiro = false;
    // For a text that is not a description, 0 would make valorDoCampo refuse anything but an empty
    // field, so texts need a real width.
    int largura = 0;     // texts: the column's width; numbers: their digits (0: any)
    bool descricao = false; // upper-cased and cut to the width; others longer are refused
};

// Ties the fields of a file to the columns of one table. One entry of campos must bear the name in
// destino.colunaChave, or the records get no key.
struct LeiauteCodigos {
    TabelaCodigo destino;
    QList<Campo> campos; // the key column among them
    bool pularCabecalho = true;
    // Columns with a constant value, added to every record after those read from the file.
    QList<QPair<QString, QVariant>> fixas;
};

// Turns one field into the value for its column. Descriptions are cut to fit, while other texts
// that are too long throw LinhaInvalida with the line number, because a shortened code could be
// mistaken for a different one. `chave` matters only for texts; numbers are left to
// CodigoDoArquivo.
QVariant valorDoCampo(const Campo &c, const QString &texto, int linha, bool chave)
{
    if (c.inteiro)
        return CodigoDoArquivo(texto, linha, QStringLiteral("o código"), c.largura);
    // a field the line does not reach is written as an empty text, not null
    const QString t = texto.isNull() ? QStringLiteral("") : texto;
    // The cut is made on the upper-cased text, so the width holds for what is stored.
    if (c.descricao)
        return Maiusculas(t).left(c.largura);
    // For MODELO, of width 3, "55" passes and "1234" throws.
    if (t.size() > c.largura)
        throw LinhaInvalida(linha, QStringLiteral("\"%1\" tem mais de %2 caracteres").arg(t).arg(c.largura));
    if (chave && t.isEmpty())
        throw LinhaInvalida(linha, QStringLiteral("o código está vazio"));
    return t;
}

LeitorRegistros leitor(const LeiauteCodigos &l)
{
    // The layout is captured by copy, so the reader does not depend on the caller's object, which
    // in ler is a temporary.
    return [l](const QStringList &linhas) {
        std::vector<Registro> r;
        for (int i = 0; i < linhas.size(); ++i) {
            const QString &linha = linhas.at(i);
            // Blank lines are dropped for every layout, version lines only where pularCabecalho is
            // set; servico.txt and plano.txt have it off.
            if ((l.pularCabecalho && LinhaDeVersao(linha)) || Aparar(linha).isEmpty())
                continue;
            Registro reg;
            reg.linha = i + 1;
            for (const Campo &c : l.campos) {
                // The key is found by column name, not by position: in Importar_Servico it is
                // SERVICO, the second field.
                const bool chave = c.coluna == l.destino.colunaChave;
                const QVariant v = valorDoCampo(c, ReadPipeAparado(linha, c.campo), reg.linha, chave);
                if (chave)
                    reg.chave = reg.status = v.toString();
                reg.colunas.append({c.coluna, v});
            }
            reg.colunas += l.fixas;
            r.push_back(reg);
        }
        return r;
    };
}

LeiauteCodigos cst(const QString &tabela)
{
    return {{tabela, QStringLiteral("CODIGO")},
            {{QStringLiteral("CODIGO"), 1, true}, {QStringLiteral("DESCRICAO"), 2, false, 150, true}}};
}

// Keyed by Importador::nome. QHash::value answers an empty layout for an unknown name instead of
// failing, so an importer with an empty tabelaRFB needs an entry here under exactly the same name.
// The values of a Campo are positional: {DESCRICAO, 2, false, 50, true} is field 2, a text,
// upper-cased and cut to 50 characters.
const QHash<QString, LeiauteCodigos> &leiautes()
{
    static const QHash<QString, LeiauteCodigos> l = {
        {QStringLiteral("Importar_CFOP"),
         {{QStringLiteral("CFOP"), QStringLiteral("CFOP")},
          {{QStringLiteral("CFOP"), 1, true, 4}, {QStringLiteral("DESCRICAO"), 2, false, 250, true}}}},
        {QStringLiteral("Importar_Modelo"),
         {{QStringLiteral("MODELO"), QStringLiteral("MODELO"), QStringLiteral("CODIGO")},
          {{QStringLiteral("MODELO"), 1, false, 3}, {QStringLiteral("DESCRICAO"), 2, false, 50, true}}}},
        {QStringLiteral("Importar_Genero"),
         {{QStringLiteral("GENERO"), QStringLiteral("GENERO")},
          {{QStringLiteral("GENERO"), 1, true}, {QStringLiteral("DESCRICAO"), 2, false, 250, true}}}},
        {QStringLiteral("Importar_CSTIcms"), cst(QStringLiteral("CSTICMS"))},
        {QStringLiteral("Importar_CSTPIS"), cst(QStringLiteral("CSTPIS"))},
        {QStringLiteral("Importar_CSTCofins"), cst(QStringLiteral("CSTCOFINS"))},
        {QStringLiteral("Importar_CSTIPI"), cst(QStringLiteral("CSTIPI"))},
        {QStringLiteral("Importar_Servico"),
         {{QStringLiteral("SERVICO_RFB"), QStringLiteral("SERVICO"), QStringLiteral("CODIGO")},
          {{QStringLiteral("TIPO"), 1, false, 10},
           {QStringLiteral("SERVICO"), 2, false, 10},
           {QStringLiteral("DESCRICAO"), 3, false, 255, true}},
          false}},
        {QStringLiteral("Importar_PlanoContas"),
         {{QStringLiteral("PLANO_CONTAS_RFB"), QStringLiteral("CONTA"), QStringLiteral("CODIGO")},
          {{QStringLiteral("TIPO"), 5, false, 10},
           {QStringLiteral("CONTA"), 1, false, 100},
           {QStringLiteral("DESCRICAO"), 2, false, 100, true}},
          false,
          {{QStringLiteral("INICIO_VALIDADE"), QDate(2007, 12, 31)},
           {QStringLiteral("FINAL_VALIDADE"), QDate(2016, 12, 31)}}}},
    };
    return l;
}

// what one importer read from its file, before anything is written
struct Lido {
    // Not owned. It must be set before aEscrever is called, which reads through it.
    const Importador *imp = nullptr;
    int lidas = 0;
    std::vector<Registro> registros;
    TabelaRFBLida rfb;
    // The number of rows to write, used as the progress total. ler fills only one of the two
    // containers, so the choice must follow the same test on tabelaRFB.
    int aEscrever() const { return imp->tabelaRFB.isEmpty() ? int(registros.size()) : int(rfb.linhas.size()); }
};

// Works without the connection: the whole file is parsed and checked before gravar gets anything
// to insert.
Lido ler(const Importador &imp, const QString &caminho)
{
    Lido l;
    l.imp = &imp;
    if (imp.tabelaRFB.isEmpty()) {
        l.registros = LerRegistros({caminho, imp.arquivo, true}, leitor(leiautes().value(imp.nome)), l.lidas);
    } else {
        const QByteArray conteudo = LerArquivo(caminho, imp.arquivo, true);
        l.rfb = LerLinhas<TabelaRFBLida>(conteudo, imp.arquivo, [&](const QStringList &linhas) {
            return LerTabelaRFB(imp.tabelaRFB, linhas, LeituraRFB::Sincronismo);
        });
        l.lidas = l.rfb.lidas;
    }
    return l;
}

// writes inside the caller's transaction; answers the rows inserted
int gravar(Connection &c, const Lido &l, const QDate &hoje, Andamento &andamento)
{
    // Branches on the same test as ler, which filled only the matching part of `l`. The date is
    // used by the RFB tables alone.
    if (!l.imp->tabelaRFB.isEmpty())
        return GravarTabelaRFB(c, l.rfb, hoje, andamento).inseridas;
    return InserirAusentes(c, leiautes().value(l.imp->nome).destino, l.registros, andamento);
}

// Error texts may break lines with a carriage return; keeping the part before the first one makes
// the failure fit a single row of the list. The full text still goes out in Atualizacao::erro.
QString primeiraLinha(const QString &s) { return s.section(QLatin1Char('\r'), 0, 0); }

} // namespace

// The order here is the order of reading and writing in AtualizaTabela. item must be the number of
// the same file in DescricaoTabelaRFB, as the caption is taken from it: 28 is tab4310.txt in both
// lists. Files missing here, such as tab4311.txt, are downloaded but not imported.
const std::vector<Importador> &Importadores()
{
    static const std::vector<Importador> i = {
        {QStringLiteral("Importar_CFOP"), QStringLiteral("tab001.txt"), 1, {}},
        {QStringLiteral("Importar_Modelo"), QStringLiteral("tab010.txt"), 10, {}},
        {QStringLiteral("ImportarTabela4310"), QStringLiteral("tab4310.txt"), 28, QStringLiteral("4.3.10")},
        {QStringLiteral("ImportarTabela4312"), QStringLiteral("tab4312.txt"), 30, QStringLiteral("4.3.12")},
        {QStringLiteral("ImportarTabela4313"), QStringLiteral("tab4313.txt"), 31, QStringLiteral("4.3.13")},
        {QStringLiteral("ImportarTabela4314"), QStringLiteral("tab4314.txt"), 32, QStringLiteral("4.3.14")},
        {QStringLiteral("ImportarTabela4315"), QStringLiteral("tab4315.txt"), 33, QStringLiteral("4.3.15")},
        {QStringLiteral("ImportarTabela4316"), QStringLiteral("tab4316.txt"), 34, QStringLiteral("4.3.16")},
        {QStringLiteral("Importar_Genero"), QStringLiteral("tab011.txt"), 11, {}},
        {QStringLiteral("Importar_CSTIcms"), QStringLiteral("tab006.txt"), 6, {}},
        {QStringLiteral("Importar_CSTPIS"), QStringLiteral("tab007.txt"), 7, {}},
        {QStringLiteral("Importar_CSTCofins"), QStringLiteral("tab008.txt"), 8, {}},
        {QStringLiteral("Importar_CSTIPI"), QStringLiteral("tab009.txt"), 9, {}},
        {QStringLiteral("Importar_Servico"), QStringLiteral("servico.txt"), 36, {}},
        {QStringLiteral("Importar_PlanoContas"), QStringLiteral("plano.txt"), 37, {}},
    };
    return i;
}

// The name must match exactly, case included. The reference points into the static list and may be
// kept.
const Importador &ImportadorDe(const QString &nome)
{
    for (const Importador &i : Importadores())
        if (i.nome == nome)
            return i;
    throw std::invalid_argument("importador desconhecido: " + nome.toStdString());
}

// The caption is padded to 95 characters, but not cut, so that results line up in one column. An
// item outside 1 to 37 throws from ItemTabelaRFB.
QString LinhaImportacao(const Importador &imp, const QString &resultado)
{
    return QStringLiteral("Importando ") + ItemTabelaRFB(imp.item).descricao.leftJustified(95, QLatin1Char(' ')) +
           QStringLiteral("  ") + resultado;
}

Resultado Importar(Connection &c, const Importador &imp, const QString &caminho, const QDate &hoje,
                   const Progresso &progresso)
{
    return EmUmaTransacao(c, [&](Resultado &r) {
        // Reading comes first because Andamento needs the number of rows to write as its total.
        const Lido l = ler(imp, caminho);
        Andamento andamento(progresso, l.aEscrever());
        r.lidas = l.lidas;
        r.inseridas = gravar(c, l, hoje, andamento);
    });
}

// One transaction covers all the importers. The lines and the count are gathered in locals and
// copied to the answer only on success, so a failed run does not list rows as inserted.
Atualizacao AtualizaTabela(Connection &c, const QString &pasta, const QDate &hoje, const Progresso &progresso)
{
    Atualizacao a;
    const Importador *emCurso = nullptr;
    QStringList linhas;
    int lidas = 0;
    const Resultado r = EmUmaTransacao(c, [&](Resultado &) {
        std::vector<Lido> lidos;
        int total = 0;
        // First pass, reading only: a bad line in the last file stops the run before the first
        // insert, and the total covers all the files.
        for (const Importador &imp : Importadores()) {
            emCurso = &imp;
            lidos.push_back(ler(imp, CaminhoSemCaixa(pasta, imp.arquivo)));
            total += lidos.back().aEscrever();
        }
        Andamento andamento(progresso, total);
        for (const Lido &l : lidos) {
            emCurso = l.imp;
            // Holds the counts of this importer alone, to word its line; the totals of the run
            // gather in the outer variables.
            Resultado passo;
            passo.lidas = l.lidas;
            lidas += l.lidas;
            passo.inseridas = gravar(c, l, hoje, andamento);
            linhas << LinhaImportacao(*l.imp, passo.linhaResultado());
        }
        // A failure after this point belongs to no importer, so the answer then carries erro
        // without a line.
        emCurso = nullptr;
    });
    if (r.ok()) {
        a.linhas = linhas;
        a.lidas = lidas;
        return a;
    }
    a.erro = r.erro;
    // Still set when the work stopped while a file was being read or written, and then names the
    // importer concerned.
    if (emCurso)
        a.linhas << LinhaImportacao(*emCurso, primeiraLinha(r.erro));
    return a;
}

} // namespace TabelasReceita
