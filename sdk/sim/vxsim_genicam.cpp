// vxsim: the GenICam features of the simulated cameras, as tests script them.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "sim_genicam.h"
#include "vxsim_parts.h"

namespace py = pybind11;
using namespace pybind11::literals;
using namespace vxsim;

namespace {

// A code is its index in these tables: 'Integer' is 3, and in ACCESS_NAMES 'RO' is 3. code_of
// relies on this order.
const char *const TYPE_NAMES[] = {"Unknown", "Value",    "Base",     "Integer",     "Boolean",   "Command", "Float",
                                  "String",  "Register", "Category", "Enumeration", "EnumEntry", "Port"};
const char *const ACCESS_NAMES[] = {"Unknown", "NI", "NA", "RO", "WO", "RW"};

// A code given by number, or by its name in `names`.
template <size_t N>
std::optional<int32_t> code_of(const py::object &given, const char *const (&names)[N], const char *what) {
    // None yields no code at all, which is distinct from code 0 ('Unknown').
    if (given.is_none()) return std::nullopt;
    if (py::isinstance<py::str>(given)) {
        const std::string name = given.cast<std::string>();
        // Names match exactly and case-sensitively; an unknown name raises ValueError quoting
        // `what` and the name.
        for (size_t i = 0; i < N; ++i)
            if (name == names[i]) return int32_t(i);
        throw py::value_error(std::string("unknown ") + what + " '" + name + "'");
    }
    // A number is passed on as given, with no check that it lies inside the table, so 42 reaches
    // genicam::set_feature as 42.
    return given.cast<int32_t>();
}

genicam::FeatureValue value_of(const py::object &value) {
    // The order of tests matters: str and float are checked before the int cast. bool is a
    // subclass of int in Python, so it falls through to that cast and True becomes 1.
    if (value.is_none()) return std::monostate{};
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    if (py::isinstance<py::float_>(value)) return value.cast<double>();
    return value.cast<int64_t>();  // ints and bools
}

void check(const std::string &why) {
    // The genicam setters answer an empty string on success and a message otherwise; a message
    // becomes ValueError.
    if (!why.empty()) throw py::value_error(why);
}

void set_feature(uint32_t board, const std::string &name, const py::object &type, const py::object &access,
                 const py::object &value) {
    genicam::FeatureUpdate update{code_of(type, TYPE_NAMES, "node type"), code_of(access, ACCESS_NAMES, "access"),
                                  value_of(value)};
    check(genicam::set_feature(board, name, update));
}

py::object feature(uint32_t board, const std::string &name) {
    auto state = genicam::feature(board, name);
    if (!state) return py::none();
    py::object value = std::visit(
        [](const auto &v) -> py::object {
            // A feature without a value holds monostate, which is shown as None; any other
            // alternative is cast by pybind11.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return py::none();
            else return py::cast(v);
        },
        state->value);
    return py::dict("type"_a = state->type, "access"_a = state->access, "value"_a = value);
}

void set_answer(uint32_t board, const std::string &name, uint32_t code, const std::optional<py::bytes> &data,
                uint32_t status) {
    std::optional<std::string> bytes;
    // data None reaches genicam::set_answer as nullopt, which is kept apart from b'', an empty
    // string of bytes.
    if (data) bytes = std::string(*data);
    check(genicam::set_answer(board, name, code, bytes, status));
}

}  // namespace

void RegisterGenICam(py::module_ &m) {
    m.def("set_feature", &set_feature, "board"_a, "name"_a, py::kw_only(), "type"_a = py::none(),
          "access"_a = py::none(), "value"_a = py::none(),
          "Change a GenICam feature of the camera on `board`, as the camera itself would (no access or range "
          "check): type and access by number or name ('Integer', 'RO', ...), the value as int, float or str "
          "(an enumeration takes a symbolic name or an entry value). A name the camera lacks adds a feature "
          "of the given type.");
    m.def("feature", &feature, "board"_a, "name"_a,
          "A feature of the camera on `board` as a dict (type, access, value; a command's value counts its "
          "runs), or None.");
    m.def("set_answer", &set_answer, "board"_a, "name"_a, "code"_a, "data"_a = py::none(), py::kw_only(),
          "status"_a = 0,
          "From now on, reads of information code `code` on that feature answer `status` if given, else exactly "
          "the bytes `data`; with neither, they answer normally again.");
    // RegisterGenICam adds its codes to the dict that PYBIND11_MODULE stored before calling it.
    py::dict codes = m.attr("codes");
#define VXSIM_GENICAM_CODE_ITEM(name, value, text) codes[#name] = value;
    VXSIM_GENICAM_CODE_TABLE(VXSIM_GENICAM_CODE_ITEM)
#undef VXSIM_GENICAM_CODE_ITEM
}
