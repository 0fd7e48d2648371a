/*
 * Turns JSON descriptions of fixed-width bank records into `RegistroFixo::Registro` objects, built
 * on first use and kept in one cache for the whole process. The functions that read or change the
 * cache take its mutex and reach a description through `Carregada`, which answers from the cache
 * or has `Montar` build it. `Montar` first loads the description named as "base", lays its own
 * records over a copy of that one's, checks that the fields fill the line exactly and only then
 * constructs the records. A description that breaks a rule ends in a `std::logic_error` naming the
 * file and, where known, the record and field.
 */
#include "bank_layouts.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// the resources of a library are registered by a call at global scope
static void IniciarRecursosLeiautes() { Q_INIT_RESOURCE(layouts); }

namespace LeiauteBancario {

namespace
{

using RegistroFixo::Tipo;

const QString kRaiz = QStringLiteral(":/leiautes/");

[[noreturn]] void Falha(const QString &arquivo, const QString &registro, const QString &campo, const QString &motivo)
{
    QString onde = QStringLiteral("bank layout %1").arg(arquivo);
    if (!registro.isEmpty())
        onde += QStringLiteral(", record %1").arg(registro);
    if (!campo.isEmpty())
        onde += QStringLiteral(", field %1").arg(campo);
    throw std::logic_error((onde + QStringLiteral(": ") + motivo).toStdString());
}

// a field as the description states it
struct CampoDescrito {
    QString nome;
    // Positions count from 1 and include both ends: 14 to 17 is a field of 4.
    int de = 0, ate = 0;
    Tipo tipo = Tipo::Alfa;
    int decimais = 0;
    // Without a value the field has no constant, and the built field gets a null pointer.
    std::optional<QString> fixo;
    bool cortar = false;
};

struct RegistroDescrito {
    QString nome;
    std::vector<CampoDescrito> campos; // in the order of their positions
    QString nota;
};

// a description with its inheritance applied
struct Descricao {
    int comprimento = 0;
    QString cnabYaml;
    std::vector<RegistroDescrito> registros;
    // Keyed by record name. The pointers keep each record at a fixed address, since `Registro`
    // hands out references to them; a derived description builds its own and never shares the
    // base's.
    std::map<QString, std::unique_ptr<RegistroFixo::Registro>> construidos;
};

// Everything here is read and changed with `mutex` held. The helpers that take a `Cache &` expect
// the caller to hold it; as a QMutex is not recursive, they must not call the public functions
// that lock it.
struct Cache {
    QMutex mutex;
    std::map<QString, std::unique_ptr<Descricao>> descricoes;
    // texts given by Carregar(), looked up before the resources
    QHash<QString, QByteArray> textos;
    // the names and constants the built records point at
    std::set<std::string> nomes;
};

Cache &cache()
{
    static Cache c;
    return c;
}

// The built records keep bare `const char *`, so the texts need an owner that never moves them. A
// `std::set` leaves its elements in place when others are added, and nothing is removed from this
// one, so the pointers stay good even after `Carregar` replaces a description. Equal texts are
// stored once.
const char *Guardar(Cache &c, const QString &texto) { return c.nomes.insert(texto.toStdString()).first->c_str(); }

// A field without "tipo" arrives here as an empty text and becomes `Alfa`.
Tipo TipoDoTexto(const QString &arquivo, const QString &registro, const QString &campo, const QString &texto)
{
    if (texto.isEmpty() || texto == u"alfa")
        return Tipo::Alfa;
    if (texto == u"numerico")
        return Tipo::Numerico;
    if (texto == u"data")
        return Tipo::Data;
    if (texto == u"data_amd")
        return Tipo::DataAMD;
    if (texto == u"valor")
        return Tipo::Valor;
    Falha(arquivo, registro, campo, QStringLiteral("unknown kind \"%1\"").arg(texto));
}

CampoDescrito LerCampo(const QString &arquivo, const QString &registro, const QJsonValue &valor)
{
    if (!valor.isObject())
        Falha(arquivo, registro, {}, QStringLiteral("a field is not an object"));
    const QJsonObject o = valor.toObject();
    CampoDescrito c;
    c.nome = o.value(u"nome").toString();
    if (c.nome.isEmpty())
        Falha(arquivo, registro, {}, QStringLiteral("a field without a name"));
    static const QStringList chaves = {QStringLiteral("nome"), QStringLiteral("de"),       QStringLiteral("ate"),
                                       QStringLiteral("tipo"), QStringLiteral("decimais"), QStringLiteral("fixo"),
                                       QStringLiteral("cortar"), QStringLiteral("nota")};
    // Refusing unknown keys makes a misspelt "cortar" or "decimais" an error instead of a setting
    // silently ignored.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!chaves.contains(it.key()))
            Falha(arquivo, registro, c.nome, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    if (!o.value(u"de").isDouble() || !o.value(u"ate").isDouble())
        Falha(arquivo, registro, c.nome, QStringLiteral("\"de\" and \"ate\" must be numbers"));
    // `toInt` gives 0 for a number that is not whole, so a "de" of 3.5 is refused by the range
    // check below.
    c.de = o.value(u"de").toInt();
    c.ate = o.value(u"ate").toInt();
    if (c.de < 1 || c.ate < c.de)
        Falha(arquivo, registro, c.nome, QStringLiteral("positions %1 to %2 are not a field").arg(c.de).arg(c.ate));
    c.tipo = TipoDoTexto(arquivo, registro, c.nome, o.value(u"tipo").toString());
    const int largura = c.ate - c.de + 1;
    if ((c.tipo == Tipo::Data && largura != 6 && largura != 8) || (c.tipo == Tipo::DataAMD && largura != 8))
        Falha(arquivo, registro, c.nome, QStringLiteral("a date of %1 positions (6 or 8)").arg(largura));
    // A "valor" field has 2 decimals unless told otherwise; the other kinds carry 0, and stating
    // "decimais" on them is refused.
    c.decimais = c.tipo == Tipo::Valor ? o.value(u"decimais").toInt(2) : 0;
    if (o.contains(u"decimais") && c.tipo != Tipo::Valor)
        Falha(arquivo, registro, c.nome, QStringLiteral("\"decimais\" on a field that is not \"valor\""));
    if (o.contains(u"fixo")) {
        if (!o.value(u"fixo").isString())
            Falha(arquivo, registro, c.nome, QStringLiteral("\"fixo\" must be a text"));
        QString fixo = o.value(u"fixo").toString();
        // The word "zeros" stands for the whole width: on positions 10 to 13 the constant becomes
        // "0000".
        if (fixo == u"zeros")
            fixo = QString(c.ate - c.de + 1, QLatin1Char('0'));
        c.fixo = fixo;
    }
    c.cortar = o.value(u"cortar").toBool(false);
    return c;
}

// `derivados` laid over `base`: each derived field replaces the base fields
// it overlaps, which it (with the other derived fields) must cover whole
void Especializar(const QString &arquivo, const QString &registro, std::vector<CampoDescrito> &base,
                  const std::vector<CampoDescrito> &derivados)
{
    std::vector<CampoDescrito> resultado;
    for (const CampoDescrito &b : base) {
        // Adding up the overlaps counts each position once only because `Montar` has already
        // refused derived fields that overlap each other. A base field at 10 to 20 has 11
        // positions: derived fields 10 to 14 and 15 to 20 cover 5 + 6 and replace it, while 10 to
        // 14 alone covers 5 and is refused.
        int cobertas = 0;
        bool tocado = false;
        for (const CampoDescrito &d : derivados) {
            const int de = std::max(b.de, d.de), ate = std::min(b.ate, d.ate);
            if (de <= ate) {
                tocado = true;
                cobertas += ate - de + 1;
            }
        }
        if (!tocado)
            resultado.push_back(b);
        else if (cobertas < b.ate - b.de + 1)
            Falha(arquivo, registro, b.nome,
                  QStringLiteral("positions %1 to %2 of the base field are covered only in part").arg(b.de).arg(b.ate));
    }
    // The derived fields go to the end, out of position order; `ConferirCobertura` sorts them
    // afterwards.
    resultado.insert(resultado.end(), derivados.begin(), derivados.end());
    base = std::move(resultado);
}

// the fields in order of position, refusing a gap, an overlap or a line of
// another length, each named
void ConferirCobertura(const QString &arquivo, RegistroDescrito &r, int comprimento)
{
    std::stable_sort(r.campos.begin(), r.campos.end(),
                     [](const CampoDescrito &a, const CampoDescrito &b) { return a.de < b.de; });
    // The first position no field has covered yet. With a line of 240 the last field must end at
    // 240, leaving 241 here; a record without fields leaves 1 and is refused too.
    int proxima = 1;
    const CampoDescrito *anterior = nullptr;
    for (const CampoDescrito &c : r.campos) {
        if (c.de > proxima)
            Falha(arquivo, r.nome, c.nome,
                  QStringLiteral("gap at positions %1 to %2%3")
                      .arg(proxima)
                      .arg(c.de - 1)
                      .arg(anterior ? QStringLiteral(" after field ") + anterior->nome : QString()));
        // `anterior` is set whenever this holds: the first field cannot start before position 1,
        // which `LerCampo` guarantees.
        if (c.de < proxima)
            Falha(arquivo, r.nome, c.nome,
                  QStringLiteral("overlaps field %1 at position %2").arg(anterior->nome).arg(c.de));
        proxima = c.ate + 1;
        anterior = &c;
    }
    if (proxima != comprimento + 1)
        Falha(arquivo, r.nome, anterior ? anterior->nome : QString(),
              QStringLiteral("the fields end at %1, the line at %2").arg(proxima - 1).arg(comprimento));
}

void Iniciar()
{
    // The static's initialiser runs the registration once, even with several threads arriving
    // together; `Arquivos` relies on this, as it calls here without the cache's mutex.
    static const bool iniciados = (IniciarRecursosLeiautes(), true);
    (void)iniciados;
}

QByteArray TextoDe(Cache &c, const QString &arquivo)
{
    if (c.textos.contains(arquivo))
        return c.textos.value(arquivo);
    Iniciar();
    QFile f(kRaiz + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        Falha(arquivo, {}, {}, QStringLiteral("no such description"));
    return f.readAll();
}

Descricao &Carregada(Cache &c, const QString &arquivo, int profundidade = 0);

std::unique_ptr<Descricao> Montar(Cache &c, const QString &arquivo, const QByteArray &texto, int profundidade)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    // Text that does not parse gives a null document, so this one test catches both a syntax error
    // and a top-level value of another type.
    if (!doc.isObject())
        Falha(arquivo, {}, {}, QStringLiteral("not a JSON object: %1 at %2").arg(erro.errorString()).arg(erro.offset));
    const QJsonObject o = doc.object();
    static const QStringList chaves = {QStringLiteral("descricao"),   QStringLiteral("fonte"),
                                       QStringLiteral("base"),        QStringLiteral("comprimento"),
                                       QStringLiteral("cnab_yaml"),   QStringLiteral("registros")};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!chaves.contains(it.key()))
            Falha(arquivo, {}, {}, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    auto d = std::make_unique<Descricao>();
    const QString base = o.value(u"base").toString();
    if (!base.isEmpty()) {
        // A circle of bases would never meet the cache, since a description is entered there only
        // when finished; the depth is what stops it. The description asked for is at depth 0, and
        // one at depth 9 may no longer name a base.
        if (profundidade > 8)
            Falha(arquivo, {}, {}, QStringLiteral("\"base\" goes round in a circle"));
        const Descricao &b = Carregada(c, base, profundidade + 1);
        // Only the line length and the records, notes included, come from the base. "cnab_yaml" is
        // not inherited.
        d->comprimento = b.comprimento;
        d->registros = b.registros;
    }
    if (o.contains(u"comprimento"))
        d->comprimento = o.value(u"comprimento").toInt();
    if (d->comprimento < 1)
        Falha(arquivo, {}, {}, QStringLiteral("no line length (\"comprimento\")"));
    d->cnabYaml = o.value(u"cnab_yaml").toString();
    if (!o.value(u"registros").isArray())
        Falha(arquivo, {}, {}, QStringLiteral("no \"registros\" list"));
    for (const QJsonValue &v : o.value(u"registros").toArray()) {
        const QJsonObject ro = v.toObject();
        const QString nome = ro.value(u"nome").toString();
        if (nome.isEmpty())
            Falha(arquivo, {}, {}, QStringLiteral("a record without a name"));
        static const QStringList chavesRegistro = {QStringLiteral("nome"), QStringLiteral("campos"),
                                                   QStringLiteral("omitir"), QStringLiteral("nota")};
        for (auto it = ro.begin(); it != ro.end(); ++it)
            if (!chavesRegistro.contains(it.key()))
                Falha(arquivo, nome, {}, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        // The search covers the base's records and those already read from this list, so a second
        // entry of the same name is laid over the first.
        auto existente = std::find_if(d->registros.begin(), d->registros.end(),
                                      [&](const RegistroDescrito &r) { return r.nome == nome; });
        if (ro.value(u"omitir").toBool(false)) {
            if (existente == d->registros.end())
                Falha(arquivo, nome, {}, QStringLiteral("\"omitir\" on a record the base does not have"));
            // A later entry of the same name starts a new record, with nothing of the base's
            // fields.
            d->registros.erase(existente);
            continue;
        }
        std::vector<CampoDescrito> campos;
        for (const QJsonValue &cv : ro.value(u"campos").toArray())
            campos.push_back(LerCampo(arquivo, nome, cv));
        // Must come before `Especializar`, whose count needs derived fields that are apart. Fields
        // 1 to 5 and 4 to 8 are refused here as overlapping at 4 to 5.
        for (size_t i = 0; i < campos.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (campos[i].de <= campos[j].ate && campos[j].de <= campos[i].ate)
                    Falha(arquivo, nome, campos[i].nome,
                          QStringLiteral("overlaps field %1 at positions %2 to %3")
                              .arg(campos[j].nome)
                              .arg(std::max(campos[i].de, campos[j].de))
                              .arg(std::min(campos[i].ate, campos[j].ate)));
        if (existente != d->registros.end()) {
            Especializar(arquivo, nome, existente->campos, campos);
            if (ro.contains(u"nota"))
                existente->nota = ro.value(u"nota").toString();
        } else {
            d->registros.push_back({nome, std::move(campos), ro.value(u"nota").toString()});
        }
    }
    // Inherited records go through this as well: the line length may differ from the base's, and
    // the base's built records are not copied.
    for (RegistroDescrito &r : d->registros) {
        ConferirCobertura(arquivo, r, d->comprimento);
        // Checked on the merged list, because a derived field may bear the name of a base field
        // elsewhere in the line that it does not replace.
        for (size_t i = 0; i < r.campos.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (r.campos[i].nome == r.campos[j].nome)
                    Falha(arquivo, r.nome, r.campos[i].nome, QStringLiteral("two fields of this name"));
        std::vector<RegistroFixo::Campo> campos;
        for (const CampoDescrito &cd : r.campos) {
            RegistroFixo::Campo campo{Guardar(c, cd.nome), cd.de, cd.ate - cd.de + 1, cd.tipo, cd.decimais};
            campo.fixo = cd.fixo ? Guardar(c, *cd.fixo) : nullptr;
            campo.cortar = cd.cortar;
            campos.push_back(campo);
        }
        // The constructor's own refusal is thrown again with the file and record named.
        try {
            d->construidos[r.nome] =
                std::make_unique<RegistroFixo::Registro>(Guardar(c, r.nome), d->comprimento, std::move(campos));
        } catch (const std::logic_error &e) {
            Falha(arquivo, r.nome, {}, QString::fromStdString(e.what()));
        }
    }
    return d;
}

// `Montar` calls back here for the base, so a chain of bases is built from the bottom up and each
// link stays cached. When `Montar` throws, nothing is entered for `arquivo`, and the next request
// tries again.
Descricao &Carregada(Cache &c, const QString &arquivo, int profundidade)
{
    auto it = c.descricoes.find(arquivo);
    if (it != c.descricoes.end())
        return *it->second;
    auto d = Montar(c, arquivo, TextoDe(c, arquivo), profundidade);
    return *c.descricoes.emplace(arquivo, std::move(d)).first->second;
}

} // namespace

// The reference outlives the lock and stays valid until `Carregar` replaces the description of
// this file; do not hold one across such a call.
const RegistroFixo::Registro &Registro(const QString &arquivo, const QString &registro)
{
    Cache &c = cache();
    QMutexLocker trava(&c.mutex);
    Descricao &d = Carregada(c, arquivo);
    auto it = d.construidos.find(registro);
    if (it == d.construidos.end())
        Falha(arquivo, registro, {}, QStringLiteral("no such record"));
    return *it->second;
}

int Comprimento(const QString &arquivo)
{
    Cache &c = cache();
    QMutexLocker trava(&c.mutex);
    return Carregada(c, arquivo).comprimento;
}

// Lists the built-in resources only, not names given to `Carregar`. The names are relative to
// `kRaiz`, subfolder included, which is the form the other functions take.
QStringList Arquivos()
{
    Iniciar();
    QStringList arquivos;
    QDirIterator it(kRaiz, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << it.next().mid(kRaiz.size());
    arquivos.sort();
    return arquivos;
}

// The base's records come first, in the base's order and even when specialised here; records new
// to this description follow.
QStringList Registros(const QString &arquivo)
{
    Cache &c = cache();
    QMutexLocker trava(&c.mutex);
    QStringList nomes;
    for (const RegistroDescrito &r : Carregada(c, arquivo).registros)
        nomes << r.nome;
    return nomes;
}

QString CnabYaml(const QString &arquivo)
{
    Cache &c = cache();
    QMutexLocker trava(&c.mutex);
    return Carregada(c, arquivo).cnabYaml;
}

QString Nota(const QString &arquivo, const QString &registro)
{
    Cache &c = cache();
    QMutexLocker trava(&c.mutex);
    for (const RegistroDescrito &r : Carregada(c, arquivo).registros)
        if (r.nome == registro)
            return r.nota;
    Falha(arquivo, registro, {}, QStringLiteral("no such record"));
}

// The text is built before anything is stored, so one that is refused throws and leaves the
// earlier description in use. Descriptions already built on this one keep the fields they copied.
void Carregar(const QString &arquivo, const QByteArray &texto)
{
    Cache &c = cache();
    QMutexLocker trava(&c.mutex);
    auto d = Montar(c, arquivo, texto, 0);
    c.textos.insert(arquivo, texto);
    c.descricoes[arquivo] = std::move(d);
}

// Works on the record alone, without the cache or its lock.
QString Trecho(const RegistroFixo::Registro &registro, const char *campo, const QString &linha)
{
    return RegistroFixo::Ler(linha, registro.campos()[size_t(registro.indice(campo))]);
}

// Answers the first field whose constant the line does not hold, or null when none differs. The
// pointer is to a field of `registro`, so use it only while that record lives.
const RegistroFixo::Campo *CampoForaDoFixo(const RegistroFixo::Registro &registro, const QString &linha)
{
    for (const RegistroFixo::Campo &campo : registro.campos()) {
        if (!campo.fixo || !*campo.fixo)
            continue;
        const QString fixo = QString::fromUtf8(campo.fixo);
        // A constant made only of zeros is not compared, so a line may hold something else there.
        if (fixo.count(QLatin1Char('0')) == fixo.size())
            continue;
        // The constant is filled to the field's width before comparing: "AB" in 4 alphanumeric
        // positions is expected as "AB" and two blanks, "1" in 3 numeric ones as "001".
        const QString esperado = campo.tipo == Tipo::Alfa ? fixo.leftJustified(campo.largura, QLatin1Char(' '))
                                                          : fixo.rightJustified(campo.largura, QLatin1Char('0'));
        if (RegistroFixo::Ler(linha, campo) != esperado)
            return &campo;
    }
    return nullptr;
}

} // namespace LeiauteBancario
